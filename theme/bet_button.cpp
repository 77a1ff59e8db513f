// BetButton, and the presentation it shares with the max-bet button.
#include "theme/bet_button.h"

#include "core/slot.h"
#include "engine/loop/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "theme/machine_lookup.h"

namespace theme {

void showButtonPicture(engine::Button& button, const SpriteRef& sprite) {
    engine::Image& image = *button.image();
    if (image.sprite != sprite) image.sprite = sprite;
}

void presentBetControl(engine::Button& button, core::SlotState state, const SpriteRef& enabledSprite,
                       const SpriteRef& disabledSprite) {
    switch (state) {
        case core::SlotState::ready:
        case core::SlotState::playingwins:
            showButtonPicture(button, enabledSprite);
            button.interactable = true;
            break;
        case core::SlotState::spinning:
        case core::SlotState::snapping:
            showButtonPicture(button, disabledSprite);
            button.interactable = false;
            break;
        case core::SlotState::dirty:
            break;
    }
}

void BetButton::onStarted() {
    slot = findMachineFor(*this, "the button keeps its picture and clickability");
    button = getComponent<engine::Button>();
}

void BetButton::onUpdate() {
    if (slot == nullptr) return;
    presentBetControl(*button, slot->state, enabledSprite, disabledSprite);
}

}  // namespace theme
