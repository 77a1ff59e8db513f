#include "theme/slot_event_handlers.h"

#include "core/slot.h"
#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "theme/callback_log.h"

namespace theme {

using core::Slot;

void SlotEventHandlers::onEnabled() {
    slot = getComponent<Slot>();
    if (slot == nullptr) {
        engine::logError(std::string(componentName()) + " on '" + object().name() +
                         "' finds no Slot beside it; it listens to nothing");
        return;
    }
    subscriptions_.add<&SlotEventHandlers::onSlotStateChangeTo>(Slot::OnSlotStateChangeTo, this);
    subscriptions_.add<&SlotEventHandlers::onSlotStateChangeFrom>(Slot::OnSlotStateChangeFrom, this);
    subscriptions_.add<&SlotEventHandlers::onSpinInsufficentCredits>(Slot::OnSpinInsufficentCredits, this);
    subscriptions_.add<&SlotEventHandlers::onSpinSnap>(Slot::OnSpinSnap, this);
    subscriptions_.add<&SlotEventHandlers::onSpinDone>(Slot::OnSpinDone, this);
    subscriptions_.add<&SlotEventHandlers::onSpinDoneNoWins>(Slot::OnSpinDoneNoWins, this);
    subscriptions_.add<&SlotEventHandlers::onAllWinsComputed>(Slot::OnAllWinsComputed, this);
    subscriptions_.add<&SlotEventHandlers::onAnticipationScatterBegin>(Slot::OnAnticipationScatterBegin, this);
    subscriptions_.add<&SlotEventHandlers::onWinDisplayedCycle>(Slot::OnWinDisplayedCycle, this);
    subscriptions_.add<&SlotEventHandlers::onLinkedSymbolLanded>(Slot::OnLinkedSymbolLanded, this);
    listen();
}

void SlotEventHandlers::onDisabled() { subscriptions_.removeAll(); }

void SlotEventHandlers::log(std::string_view text) const { slot->log(text); }

void SlotEventHandlers::onSlotStateChangeTo(core::SlotState state) { logState(*slot, "OnSlotStateChangeTo ", state); }

void SlotEventHandlers::onSlotStateChangeFrom(core::SlotState state) {
    logState(*slot, "onSlotStateChangeFrom ", state);
}

void SlotEventHandlers::onSpinInsufficentCredits() { log("OnSpinInsufficentCredits Callback"); }

void SlotEventHandlers::onSpinSnap() { log("OnSpinSnap Callback"); }

void SlotEventHandlers::onSpinDone(int /*totalWon*/, int /*timesWin*/) { log("OnSpinDone Callback"); }

void SlotEventHandlers::onSpinDoneNoWins() { log("OnSpinDoneNoWins Callback"); }

void SlotEventHandlers::onAllWinsComputed(const core::SlotWinSpin& /*win*/, int /*timesBet*/) {
    log("OnAllWinsComputed Callback");
}

void SlotEventHandlers::onAnticipationScatterBegin(const core::SlotScatterHitData& /*hit*/) {
    log("OnAnticipationScatterBegin Callback");
}

void SlotEventHandlers::onWinDisplayedCycle(int /*count*/) { log("OnWinDisplayedCycle Callback"); }

void SlotEventHandlers::onLinkedSymbolLanded(int reel, const std::string& chain) { logLinkedChain(*slot, reel, chain); }

}  // namespace theme
