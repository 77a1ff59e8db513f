// Swipes: a finger that travels far enough, mostly sideways, turns a page; anything shorter, steeper or from another
// finger does not.
#include <gtest/gtest.h>

#include "engine/backend/sdl/swipes.h"

namespace engine::sdl {
namespace {

TEST(Swipes, OnlyALongMostlySidewaysTravelOfThePressingFingerIsASwipe) {
    constexpr float WIDTH = 1000;
    const struct {
        const char* name;
        std::int64_t liftedFinger;
        float toX;
        float toY;
        int direction;
    } cases[] = {
        {"to the left", 1, 300, 520, -1}, {"to the right", 1, 700, 480, 1},   {"too short", 1, 420, 500, 0},
        {"too steep", 1, 300, 900, 0},    {"another finger", 2, 100, 500, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Swipes swipes;
        swipes.fingerDown(1, 500, 500);
        EXPECT_EQ(swipes.fingerUp(c.liftedFinger, c.toX, c.toY, WIDTH), c.direction);
    }
}

TEST(Swipes, AFingerLiftedWithoutATouchDownEndsNoSwipe) {
    Swipes swipes;
    EXPECT_EQ(swipes.fingerUp(1, 0, 0, 1000), 0);
    swipes.fingerDown(1, 900, 500);
    EXPECT_EQ(swipes.fingerUp(1, 100, 500, 1000), -1);
    EXPECT_EQ(swipes.fingerUp(1, 100, 500, 1000), 0);
}

}  // namespace
}  // namespace engine::sdl
