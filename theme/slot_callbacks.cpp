/*
 * Logs what a machine does by binding private handlers to the events of Slot. Enabling looks up
 * the Slot on the same object and, only if there is one, fills subscriptions_; disabling empties
 * it again. The handlers are reached through those subscriptions alone, so they use slot without
 * testing it. Some write a fixed line through log, while the state, win line and linked chain
 * handlers hand the slot and the event's data to shared logging helpers.
 */
#include "theme/slot_callbacks.h"

#include "core/slot.h"
#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "theme/callback_log.h"
#include "wins/slot_lines.h"

namespace theme {

using core::Slot;

// The Slot is looked up afresh on every enable, before anything is subscribed. Returning early
// when there is none keeps handlers that dereference slot from ever being bound.
void SlotCallbacks::onEnabled() {
    slot = getComponent<Slot>();
    if (slot == nullptr) {
        engine::logError("SlotCallbacks on '" + object().name() + "' finds no Slot beside it; it listens to nothing");
        return;
    }
    subscriptions_.add<&SlotCallbacks::onSlotStateChangeTo>(Slot::OnSlotStateChangeTo, this);
    subscriptions_.add<&SlotCallbacks::onSlotStateChangeFrom>(Slot::OnSlotStateChangeFrom, this);
    subscriptions_.add<&SlotCallbacks::onSpinBegin>(Slot::OnSpinBegin, this);
    subscriptions_.add<&SlotCallbacks::onSpinInsufficentCredits>(Slot::OnSpinInsufficentCredits, this);
    subscriptions_.add<&SlotCallbacks::onSpinSnap>(Slot::OnSpinSnap, this);
    subscriptions_.add<&SlotCallbacks::onSpinDone>(Slot::OnSpinDone, this);
    subscriptions_.add<&SlotCallbacks::onSpinDoneNoWins>(Slot::OnSpinDoneNoWins, this);
    subscriptions_.add<&SlotCallbacks::onLineWinComputed>(Slot::OnLineWinComputed, this);
    subscriptions_.add<&SlotCallbacks::onLineWinDisplayed>(Slot::OnLineWinDisplayed, this);
    subscriptions_.add<&SlotCallbacks::onAllWinsComputed>(Slot::OnAllWinsComputed, this);
    subscriptions_.add<&SlotCallbacks::onScatterSymbolHit>(Slot::OnScatterSymbolHit, this);
    subscriptions_.add<&SlotCallbacks::onAnticipationScatterBegin>(Slot::OnAnticipationScatterBegin, this);
    subscriptions_.add<&SlotCallbacks::onWinDisplayedCycle>(Slot::OnWinDisplayedCycle, this);
    subscriptions_.add<&SlotCallbacks::onLinkedSymbolLanded>(Slot::OnLinkedSymbolLanded, this);
}

// Undoes the subscriptions of onEnabled. Without it, each further enable would add a second set
// and every event would be logged twice.
void SlotCallbacks::onDisabled() { subscriptions_.removeAll(); }

void SlotCallbacks::log(std::string_view text) const { slot->log(text); }

void SlotCallbacks::onSlotStateChangeTo(core::SlotState state) { logState(*slot, "OnSlotStateChangeTo ", state); }

void SlotCallbacks::onSlotStateChangeFrom(core::SlotState state) { logState(*slot, "onSlotStateChangeFrom ", state); }

void SlotCallbacks::onSpinBegin(core::SlotWinData* /*data*/) {
    // The lines reference is optional: a machine without one still logs the spin.
    if (slot->refs.lines != nullptr) slot->refs.lines->hideLines();
    log("OnSpinBegin Callback");
}

void SlotCallbacks::onSpinInsufficentCredits() { log("OnSpinInsufficentCredits Callback"); }

void SlotCallbacks::onSpinSnap() { log("OnSpinSnap Callback"); }

void SlotCallbacks::onSpinDone(int /*totalWon*/, int /*timesWin*/) { log("OnSpinDone Callback"); }

void SlotCallbacks::onSpinDoneNoWins() { log("OnSpinDoneNoWins Callback"); }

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

void SlotCallbacks::onAllWinsComputed(const core::SlotWinSpin& /*win*/, int /*timesBet*/) {
    log("OnAllWinsComputed Callback");
}

void SlotCallbacks::onScatterSymbolHit(const core::SlotScatterHitData& hit) {
    log("OnScatterSymbolHit Callback");
    // The rotation is set rather than added to, so repeated hits on one symbol leave it at the
    // same angle. A hit without a symbol is only logged.
    if (hit.symbol != nullptr) hit.symbol->transform().setRotation({0, 0, 0});
}

void SlotCallbacks::onAnticipationScatterBegin(const core::SlotScatterHitData& /*hit*/) {
    log("OnAnticipationScatterBegin Callback");
}

void SlotCallbacks::onWinDisplayedCycle(int /*count*/) { log("OnWinDisplayedCycle Callback"); }

void SlotCallbacks::onLinkedSymbolLanded(int reel, const std::string& chain) { logLinkedChain(*slot, reel, chain); }

}  // namespace theme
