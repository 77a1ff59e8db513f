// SpinButton: picture and clickability by the machine's state.
#include "theme/spin_button.h"

#include "core/slot.h"
#include "core/slot_credits.h"
#include "engine/ui/button.h"

namespace theme {

void SpinButton::present(core::SlotState state) {
    switch (state) {
        case core::SlotState::ready:
        case core::SlotState::playingwins:
            showButtonPicture(*button, enabledSprite);
            // Only the clickability follows the credits: with too few, the picture set here is
            // still enabledSprite.
            button->interactable = slot->refs.credits->canPlaceBet();
            break;
        case core::SlotState::spinning:
            showButtonPicture(*button, stopSprite);
            break;
        case core::SlotState::snapping:
            showButtonPicture(*button, disabledSprite);
            // Only the ready and playingwins cases assign this again, so a dirty state coming
            // after snapping leaves the button unpressable.
            button->interactable = false;
            break;
        case core::SlotState::dirty:
            break;
    }
}

}  // namespace theme
