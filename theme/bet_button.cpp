// BetButton: picture and clickability by the machine's state, for the max-bet button too.
#include "theme/bet_button.h"

#include "engine/ui/button.h"

namespace theme {

void BetButton::present(core::SlotState state) {
    switch (state) {
        case core::SlotState::ready:
        case core::SlotState::playingwins:
            showButtonPicture(*button, enabledSprite);
            button->interactable = true;
            break;
        case core::SlotState::spinning:
        case core::SlotState::snapping:
            showButtonPicture(*button, disabledSprite);
            button->interactable = false;
            break;
        case core::SlotState::dirty:
            break;
    }
}

}  // namespace theme
