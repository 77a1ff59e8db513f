#include "engine/backend/sdl/touch_presses.h"

#include <gtest/gtest.h>

namespace engine::sdl {
namespace {

TEST(TouchPresses, ATapPressesOnceThoughItsClickCopyFollows) {
    TouchPresses touches;
    EXPECT_TRUE(touches.fingerDown(1, 1000));
    touches.fingerUp(1, 1080);
    // SDL's own copy, then the browser's emulated click without the touch mark.
    EXPECT_FALSE(touches.mouseDown(true, 1001));
    EXPECT_FALSE(touches.mouseDown(false, 1100));
    // A real click a while after the last touch presses.
    EXPECT_TRUE(touches.mouseDown(false, 1080 + TouchPresses::CLICK_AFTER_TOUCH_MS));
}

TEST(TouchPresses, AClickWithoutTouchesPresses) {
    TouchPresses touches;
    EXPECT_TRUE(touches.mouseDown(false, 5));
}

TEST(TouchPresses, OnlyTheFirstOfSeveralFingersPresses) {
    TouchPresses touches;
    EXPECT_TRUE(touches.fingerDown(1, 0));
    EXPECT_FALSE(touches.fingerDown(2, 10));
    EXPECT_FALSE(touches.fingerDown(2, 20));  // the same finger reported twice
    touches.fingerUp(1, 30);
    EXPECT_FALSE(touches.fingerDown(3, 40));  // finger 2 is still down
    touches.fingerUp(2, 50);
    touches.fingerUp(3, 60);
    EXPECT_TRUE(touches.fingerDown(4, 70));
}

TEST(TouchPresses, TwoFingersHeldTogetherMakeOneHold) {
    TouchPresses touches;
    touches.fingerDown(1, 0);
    touches.fingerDown(2, 100);
    EXPECT_FALSE(touches.twoFingerHoldDue(100 + TouchPresses::TWO_FINGER_HOLD_MS - 1));
    EXPECT_TRUE(touches.twoFingerHoldDue(100 + TouchPresses::TWO_FINGER_HOLD_MS));
    EXPECT_FALSE(touches.twoFingerHoldDue(5000));
    // Lifting one finger early ends the hold before it is due.
    touches.fingerUp(2, 5000);
    touches.fingerDown(2, 6000);
    touches.fingerUp(1, 6100);
    EXPECT_FALSE(touches.twoFingerHoldDue(9000));
}

}  // namespace
}  // namespace engine::sdl
