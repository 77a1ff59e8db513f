#include "engine/backend/sdl/swipes.h"

#include <cmath>

namespace engine::sdl {

void Swipes::fingerDown(std::int64_t finger, float x, float y) {
    tracking_ = true;
    finger_ = finger;
    startX_ = x;
    startY_ = y;
}

int Swipes::fingerUp(std::int64_t finger, float x, float y, float outputWidth) {
    if (!tracking_ || finger != finger_) return 0;
    tracking_ = false;
    const float across = x - startX_;
    const float down = y - startY_;
    // Mostly sideways: a drag up or down the screen is no page turn.
    if (std::fabs(across) < LEAST_TRAVEL * outputWidth || std::fabs(across) < 2 * std::fabs(down)) return 0;
    return across < 0 ? -1 : 1;
}

}  // namespace engine::sdl
