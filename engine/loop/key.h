// The keys of a keyboard the engine knows by name, whatever the platform: a
// backend turns its own key codes into these and hands on only the keys named
// here, so the game reads the same keys from a desktop window or a browser.
// The keypad's Enter is Enter; the digits are those of the main row and of the keypad.
#pragma once

namespace engine {

enum class Key {
    space,
    enter,
    backspace,
    escape,
    up,
    down,
    left,
    right,
    a,
    c,
    f,
    h,
    i,
    m,
    r,
    s,
    t,
    w,
    digit1,
    digit2,
    digit3,
    digit4,
    digit5,
    digit6,
    digit7,
    digit8,
    f1,
    f11
};

}  // namespace engine
