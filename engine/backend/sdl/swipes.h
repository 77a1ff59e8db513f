// Which touches are swipes: a finger that travels far across the output, mostly sideways, between touching down
// and lifting. Only the finger that pressed counts (a second finger is part of another gesture), and the tap it
// began with has already pressed whatever lies under it.
#pragma once

#include <cstdint>

namespace engine::sdl {

class Swipes {
public:
    // The least sideways travel of a swipe, as a fraction of the output's width.
    static constexpr float LEAST_TRAVEL = 0.12F;

    // The finger that pressed touched down at the output pixel.
    void fingerDown(std::int64_t finger, float x, float y);
    // A finger lifted at the output pixel: -1 when it ended a swipe to the left, 1 to the right, 0 for none.
    int fingerUp(std::int64_t finger, float x, float y, float outputWidth);

private:
    bool tracking_ = false;
    std::int64_t finger_ = 0;
    float startX_ = 0;
    float startY_ = 0;
};

}  // namespace engine::sdl
