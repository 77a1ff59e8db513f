// The keys of a keyboard the engine knows by name, whatever the platform: a
// backend turns its own key codes into these and hands on only the keys named
// here, so the game reads the same keys from a desktop window or a browser.
// The keypad's Enter is Enter.
#pragma once

namespace engine {

enum class Key { space, enter, backspace, escape, up, down, left, right, c, f, h, i, m, r, s, w, f1, f11 };

}  // namespace engine
