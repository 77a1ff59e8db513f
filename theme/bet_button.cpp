// BetButton: picture and clickability by the machine's state and its autoplay, for the max-bet and lines buttons too.
#include "theme/bet_button.h"

#include "core/slot.h"
#include "theme/auto_spins.h"

namespace theme {

void BetButton::present(core::SlotState state) {
    // Autoplay never changes the stake: the control rests greyed out while it runs.
    if (const auto* autoSpins = slot->getComponent<AutoSpins>(); autoSpins != nullptr && autoSpins->running()) {
        show(disabledSprite, false);
        return;
    }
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
