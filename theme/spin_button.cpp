// SpinButton: picture and clickability by the machine's state.
#include "theme/spin_button.h"

#include "core/slot.h"
#include "core/slot_credits.h"

namespace theme {

void SpinButton::present(core::SlotState state) {
    switch (state) {
        case core::SlotState::ready:
        case core::SlotState::playingwins:
            show(enabledSprite, pressableWhenShort || slot->refs.credits->canPlaceBet());
            break;
        case core::SlotState::spinning:
            show(stopSprite);
            break;
        case core::SlotState::snapping:
            show(disabledSprite, false);
            break;
        case core::SlotState::dirty:
            break;
    }
}

}  // namespace theme
