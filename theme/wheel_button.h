// WheelButton: gives the slot scene's wheel button its picture and
// clickability by the state of the machine.
//
// Leaving for the wheel unloads the machine, so the button can be pressed
// only while no spin is under way: while the machine is ready or showing
// wins. While the reels turn or are being stopped, and in the dirty state,
// it is greyed out, so a spin is never left half-done.
#pragma once

#include "theme/machine_control_presenter.h"

namespace theme {

// Whether the player may leave the machine for the wheel in this state.
bool canLeaveForTheWheel(core::SlotState state);

class WheelButton : public MachineControlPresenter {
protected:
    void present(core::SlotState state) override;
};

}  // namespace theme
