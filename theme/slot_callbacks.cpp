#include "theme/slot_callbacks.h"

#include "core/slot.h"
#include "engine/scene/scene_object.h"
#include "theme/callback_log.h"
#include "wins/slot_lines.h"

namespace theme {

using core::Slot;

void SlotCallbacks::listen() {
    subscriptions_.add<&SlotCallbacks::onSpinBegin>(Slot::OnSpinBegin, this);
    subscriptions_.add<&SlotCallbacks::onLineWinComputed>(Slot::OnLineWinComputed, this);
    subscriptions_.add<&SlotCallbacks::onLineWinDisplayed>(Slot::OnLineWinDisplayed, this);
    subscriptions_.add<&SlotCallbacks::onScatterSymbolHit>(Slot::OnScatterSymbolHit, this);
}

void SlotCallbacks::onSpinBegin(core::SlotWinData* /*data*/) {
    // The lines reference is optional: a machine without one still logs the spin.
    if (slot->refs.lines != nullptr) slot->refs.lines->hideLines();
    log("OnSpinBegin Callback");
}

void SlotCallbacks::onLineWinComputed(core::SlotWinData* data) {
    log("OnLineWinComputed Callback");
    // The event's name is logged first, so a null data loses only the details of the win, not the
    // trace that the event came.
    if (data != nullptr) logWinLine(*slot, *data);
}

void SlotCallbacks::onLineWinDisplayed(core::SlotWinData* data, bool /*isFirstLoop*/) {
    log("OnLineWinDisplayed Callback");
    if (data != nullptr) logWinLine(*slot, *data);
}

void SlotCallbacks::onScatterSymbolHit(const core::SlotScatterHitData& hit) {
    log("OnScatterSymbolHit Callback");
    // The rotation is set rather than added to, so repeated hits on one symbol leave it at the
    // same angle. A hit without a symbol is only logged.
    if (hit.symbol != nullptr) hit.symbol->transform().setRotation({0, 0, 0});
}

}  // namespace theme
