// BetButton: gives the bet button its picture and clickability by the state
// of the machine.
//
// The bet can change only while the machine is ready or showing wins, so the
// button is usable then and greyed out while the reels turn or are being
// stopped; the dirty state leaves it as it is. What a press does is the
// button's click binding in the scene: this component only presents. Without
// the machine it reports that once, when it starts, and leaves the button be.
#pragma once

#include <memory>

#include "core/slot_types.h"
#include "engine/draw/sprite.h"
#include "engine/scene/component.h"

namespace core {
class Slot;
}

namespace engine {
class Button;
}

namespace theme {

using SpriteRef = std::shared_ptr<const engine::Sprite>;

// Picture and clickability of a bet control for the machine's state.
void presentBetControl(engine::Button& button, core::SlotState state, const SpriteRef& enabledSprite,
                       const SpriteRef& disabledSprite);

// Puts the picture on the button's image, unless it shows it already.
void showButtonPicture(engine::Button& button, const SpriteRef& sprite);

class BetButton : public engine::Component {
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
