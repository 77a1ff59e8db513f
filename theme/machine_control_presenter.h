// MachineControlPresenter: the base of the components that give a machine
// control's button its picture and clickability by the state of the machine.
//
// When it starts it finds the machine named "Sandcove" and the button beside
// it; each frame after that it hands the machine's state to present, where the
// derived control keeps its own rule. Without the machine it reports that
// once, when it starts, and leaves the button be. What a press does is the
// button's click binding in the scene: these components only present.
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

// Puts the picture on the button's image, unless it shows it already.
void showButtonPicture(engine::Button& button, const SpriteRef& sprite);

class MachineControlPresenter : public engine::Component {
public:
    SpriteRef enabledSprite;
    SpriteRef disabledSprite;
    // Found when the component starts: the machine named "Sandcove" and the button beside this component.
    core::Slot* slot = nullptr;
    engine::Button* button = nullptr;

protected:
    void onStarted() override;
    void onUpdate() override;

    // Sets the button's picture and clickability for the machine's state; called only while there is a machine.
    virtual void present(core::SlotState state) = 0;

    // Shows the picture on the button and makes it clickable or not.
    void show(const SpriteRef& sprite, bool clickable);
    // Shows the picture and leaves the clickability as it is.
    void show(const SpriteRef& sprite);
};

}  // namespace theme
