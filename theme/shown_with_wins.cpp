#include "theme/shown_with_wins.h"

#include "core/slot.h"

namespace theme {

void ShownWithWins::onUpdate() {
    if (slot == nullptr || shown == nullptr) return;
    bool showing = slot->state == core::SlotState::playingwins;
    if (shown->activeSelf() != showing) shown->setActive(showing);
}

}  // namespace theme
