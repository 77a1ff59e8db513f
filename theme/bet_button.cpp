// BetButton: picture and clickability by the machine's state, for the max-bet button too.
#include "theme/bet_button.h"

namespace theme {

void BetButton::present(core::SlotState state) {
    switch (state) {
        case core::SlotState::ready:
        case core::SlotState::playingwins:
            show(enabledSprite, true);
            break;
        case core::SlotState::spinning:
        case core::SlotState::snapping:
            show(disabledSprite, false);
            break;
        case core::SlotState::dirty:
            break;
    }
}

}  // namespace theme
