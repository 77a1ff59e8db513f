// Which touches and clicks press, so that a tap presses once.
//
// A touch screen reports a tap as a finger event and, a moment later, often as a mouse click too (SDL's copy of the
// touch, or the browser's emulated mouse events): only the finger presses, and a click that follows a touch closely
// is taken for its copy. A second finger that lands while one is down does not press again. Two fingers held
// down together for a while make a gesture of their own (the debug panel's switch on a phone).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine::sdl {

class TouchPresses {
public:
    // A click this soon after a touch is the touch's copy.
    static constexpr std::uint32_t CLICK_AFTER_TOUCH_MS = 800;
    // Two fingers held down this long make the two-finger hold.
    static constexpr std::uint32_t TWO_FINGER_HOLD_MS = 800;

    // A finger touched down; true when the touch presses (no other finger was down).
    bool fingerDown(std::int64_t finger, std::uint32_t nowMs);
    void fingerUp(std::int64_t finger, std::uint32_t nowMs);
    // The left mouse button went down; true when the click presses: not a copy of a touch.
    bool mouseDown(bool copiedFromTouch, std::uint32_t nowMs) const;
    // True once for each time two fingers have stayed down together for TWO_FINGER_HOLD_MS.
    bool twoFingerHoldDue(std::uint32_t nowMs);

private:
    std::array<std::int64_t, 10> down_{};
    std::size_t downCount_ = 0;
    bool touchedEver_ = false;
    std::uint32_t lastTouchMs_ = 0;
    bool holding_ = false;
    bool holdReported_ = false;
    std::uint32_t holdSinceMs_ = 0;
};

}  // namespace engine::sdl
