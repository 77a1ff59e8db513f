// MaxBetButton: gives the max-bet button its picture and clickability by the
// state of the machine, exactly as the bet button: usable while the machine
// is ready or showing wins, greyed out while the reels turn or are being
// stopped, left as it is in the dirty state. The press itself is the
// button's click binding in the scene.
#pragma once

#include "theme/bet_button.h"

namespace theme {

class MaxBetButton : public engine::Component {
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
