// The lucky-wheel scene's canvas: the coin readout and the home button top
// left, the free-spin countdown and the mute button top right (screen 0,
// always shown); an empty
// menu screen (1); the spin button, a clear button over the wheel's hub
// (screen 2); the title card the scene opens with (screen 3); and the six
// popups the screen manager switches by index, of which 1 is the win (title,
// prize picture and amount, the collect button, the rising coins) and 5 the
// short-of-coins notice with its OK button. Each popup's shade keeps presses
// off the wheel behind it.
// In portrait the coins and the countdown stand above the wheel, one under
// the other, and the home and sound buttons below it; the screens, popups and
// shades cover the canvas in either shape.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/math.h"
#include "wheel/ui_manager.h"

namespace engine {
class Engine;
}

namespace sandcove {

class NamedControls;

// The screens, popups, spin and home buttons, coin and prize readouts and coin animation are the screen
// manager's parts; the rest is bound by the scene.
struct WheelCanvas : Kestrelo::UIManagerParts {
    engine::SceneObject* object = nullptr;
    // "wheelspin", "collect", "ok", "home" and "mute", for scripts and keys.
    NamedControls* controls = nullptr;
    engine::Button* collect = nullptr;
    engine::Button* ok = nullptr;
    engine::Button* start = nullptr;
    engine::Button* mute = nullptr;
    engine::Text* timer = nullptr;
    // In the order of the label strings: start, countdown caption, win title, collect.
    std::vector<engine::Text*> labels;
};

// Builds the canvas for a spin of the given price, the spin button over the hub at the given canvas position
// (from the canvas's centre). The buttons are not bound yet.
WheelCanvas buildWheelCanvas(engine::Engine& engine, std::int32_t price, engine::Vec2 hub);

}  // namespace sandcove
