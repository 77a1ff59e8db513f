// SpinButton: gives the spin button its picture and clickability by the
// state of the machine.
//
// While the machine is ready or showing wins the button can be pressed
// exactly when the credits (a win still counting included) cover the total
// bet. While the reels turn it shows the stop picture and keeps the
// clickability it had when the spin started, since the same press stops the
// reels early; while they are being stopped it is greyed out. The dirty
// state leaves it as it is.
//
// A scene that answers a spin the credits do not cover (the controller raises
// OnSpinInsufficentCredits, and the out-of-coins offer opens) keeps the button
// pressable while short, so the press is not lost: pressableWhenShort.
#pragma once

#include "theme/machine_control_presenter.h"

namespace theme {

class SpinButton : public MachineControlPresenter {
public:
    SpriteRef stopSprite;
    bool pressableWhenShort = false;

protected:
    void present(core::SlotState state) override;
};

}  // namespace theme
