// SpinButton: picture and clickability by the machine's state.
#include "theme/spin_button.h"

#include "core/slot.h"
#include "core/slot_credits.h"
#include "engine/loop/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "theme/machine_lookup.h"

namespace theme {

void SpinButton::onStarted() {
    slot = findMachineFor(*this, "the button keeps its picture and clickability");
    button = getComponent<engine::Button>();
}

void SpinButton::onUpdate() {
    if (slot == nullptr) return;
    switch (slot->state) {
        case core::SlotState::ready:
        case core::SlotState::playingwins:
            showButtonPicture(*button, enabledSprite);
            button->interactable = slot->refs.credits->canPlaceBet();
            break;
        case core::SlotState::spinning:
            showButtonPicture(*button, stopSprite);
            break;
        case core::SlotState::snapping:
            showButtonPicture(*button, disabledSprite);
            button->interactable = false;
            break;
        case core::SlotState::dirty:
            break;
    }
}

}  // namespace theme
