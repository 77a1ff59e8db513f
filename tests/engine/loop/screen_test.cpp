// The screen's shape: the orientation its size names, the events a resize raises, and the GUI's screen following it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/engine.h"
#include "engine/loop/screen.h"

namespace engine {
namespace {

struct Turns {
    Engine engine;
    std::vector<std::string> seen;

    Turns() {
        engine.screen().onResized.add([this](ScreenSize size) {
            seen.push_back(std::to_string(size.width) + "x" + std::to_string(size.height));
        });
        engine.screen().onOrientationChanged.add(
            [this](Orientation orientation) { seen.push_back(toString(orientation)); });
    }
};

TEST(Screen, StartsLandscapeAtTheSizeTheScenesAreAuthoredFor) {
    Engine engine;
    EXPECT_EQ(engine.screen().size(), (ScreenSize{1920, 1080}));
    EXPECT_EQ(engine.screen().orientation(), Orientation::landscape);
}

TEST(Screen, AResizeIsToldOnceAndATurnOnceMoreAfterIt) {
    Turns turns;
    Screen& screen = turns.engine.screen();
    EXPECT_TRUE(screen.setSize({1280, 720}));
    EXPECT_TRUE(screen.setSize({1170, 2532}));
    EXPECT_FALSE(screen.setSize({1170, 2532})) << "the same size again changes nothing";
    EXPECT_FALSE(screen.setSize({0, 0})) << "a minimised window's empty output is no new shape";
    EXPECT_TRUE(screen.setSize({800, 800}));
    EXPECT_EQ(turns.seen, (std::vector<std::string>{"1280x720", "1170x2532", "portrait", "800x800", "landscape"}));
    EXPECT_EQ(screen.orientation(), Orientation::landscape) << "a square screen is laid out on its side";
}

TEST(Screen, TheGuiScreenFollowsTheOutput) {
    Engine engine;
    engine.screen().setSize({390, 844});
    EXPECT_EQ(engine.gui().screenWidth(), 390);
    EXPECT_EQ(engine.gui().screenHeight(), 844);
}

}  // namespace
}  // namespace engine
