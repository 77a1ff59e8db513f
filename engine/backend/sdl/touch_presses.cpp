#include "engine/backend/sdl/touch_presses.h"

#include <algorithm>

namespace engine::sdl {

bool TouchPresses::fingerDown(std::int64_t finger, std::uint32_t nowMs) {
    touchedEver_ = true;
    lastTouchMs_ = nowMs;
    auto* end = down_.begin() + downCount_;
    if (std::find(down_.begin(), end, finger) == end && downCount_ < down_.size()) down_[downCount_++] = finger;
    if (downCount_ == 2 && !holding_) {
        holding_ = true;
        holdReported_ = false;
        holdSinceMs_ = nowMs;
    }
    return downCount_ == 1;
}

void TouchPresses::fingerUp(std::int64_t finger, std::uint32_t nowMs) {
    lastTouchMs_ = nowMs;
    auto* end = down_.begin() + downCount_;
    auto* found = std::find(down_.begin(), end, finger);
    if (found != end) {
        std::copy(found + 1, end, found);
        --downCount_;
    }
    if (downCount_ < 2) holding_ = false;
}

bool TouchPresses::mouseDown(bool copiedFromTouch, std::uint32_t nowMs) const {
    if (copiedFromTouch) return false;
    return !touchedEver_ || (downCount_ == 0 && nowMs - lastTouchMs_ >= CLICK_AFTER_TOUCH_MS);
}

bool TouchPresses::twoFingerHoldDue(std::uint32_t nowMs) {
    if (!holding_ || holdReported_ || nowMs - holdSinceMs_ < TWO_FINGER_HOLD_MS) return false;
    holdReported_ = true;
    return true;
}

}  // namespace engine::sdl
