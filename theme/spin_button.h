// SpinButton: gives the spin button its picture and clickability by the
// state of the machine.
//
// While the machine is ready or showing wins the button can be pressed
// exactly when the credits (a win still counting included) cover the total
// bet. While the reels turn it shows the stop picture and keeps the
// clickability it had when the spin started, since the same press stops the
// reels early; while they are being stopped it is greyed out. The dirty
// state leaves it as it is. The press itself is the button's click binding.
// Without the machine it reports that once, when it starts, and leaves the
// button be.
#pragma once

#include "theme/bet_button.h"

namespace theme {

class SpinButton : public engine::Component {
public:
    SpriteRef enabledSprite;
    SpriteRef disabledSprite;
    SpriteRef stopSprite;
    // Found when the component starts: the machine named "Sandcove" and the button beside this component.
    core::Slot* slot = nullptr;
    engine::Button* button = nullptr;

protected:
    void onStarted() override;
    void onUpdate() override;
};

}  // namespace theme
