// WheelButton: gives the slot scene's wheel button its picture and
// clickability by the state of the machine.
//
// Leaving for the wheel unloads the machine, so the button can be pressed
// only while no spin is under way: while the machine is ready or showing
// wins. While the reels turn or are being stopped, and in the dirty state,
// it is greyed out, so a spin is never left half-done. The press itself is
// the button's click binding in the scene. Without the machine it reports
// that once, when it starts, and leaves the button be.
#pragma once

#include "theme/bet_button.h"

namespace theme {

// Whether the player may leave the machine for the wheel in this state.
bool canLeaveForTheWheel(core::SlotState state);

class WheelButton : public engine::Component {
public:
    SpriteRef enabledSprite;
    SpriteRef disabledSprite;
    // Found when the component starts: the machine named "Sandcove" and the button beside this component.
    core::Slot* slot = nullptr;
    engine::Button* button = nullptr;

protected:
    void onStarted() override;
    void onUpdate() override;
};

}  // namespace theme
