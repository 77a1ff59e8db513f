// The base of the UI controls that take input: buttons, sliders, input fields.
//
// A control takes input only when its interactable switch is on, it is
// enabled, its object is active in the hierarchy, and no canvas group on its
// object or above it refuses interaction. The drawing backend routes presses
// only to controls that take input.
#pragma once

#include "engine/scene/component.h"

namespace engine {

class Selectable : public Component {
public:
    bool interactable = true;

    // True when the control takes input now.
    bool isInteractable() const;

protected:
    Selectable() = default;
    Selectable(const Selectable&) = default;
};

}  // namespace engine
