// An overlay that takes the player's whole attention (a full-screen ad) takes
// the input with it: an InputCapture on the overlay's root says so while it is
// active. A pointer press lands on the overlay anyway, which covers the screen;
// whatever hands on keys, scripted presses and GUI clicks asks inputCaptor
// first and, while there is one, sends them nowhere but to the overlay's own
// buttons (inputReaches).
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace engine {

class Button;
class Engine;
class SceneObject;

class InputCapture : public Component {
public:
    // What takes the input, for messages and traces: "the ad on show".
    std::string what = "an overlay";
    // The button that ends the capture (an ad's close button), or nullptr.
    Button* dismiss = nullptr;

protected:
    void remapReferences(const CopyMap& copies) override;
};

// The first active input capture of the loaded scenes, or nullptr when the input is free.
InputCapture* inputCaptor(const Engine& engine);

// Whether a press of the object reaches it now: always while nothing captures the input, else only for the
// capturing overlay and what lies below it.
bool inputReaches(const Engine& engine, const SceneObject& object);

}  // namespace engine
