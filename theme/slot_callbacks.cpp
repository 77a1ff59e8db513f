#include "theme/slot_callbacks.h"

#include "core/slot.h"
#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "theme/callback_log.h"
#include "wins/slot_lines.h"

namespace theme {

using core::Slot;

void SlotCallbacks::onEnabled() {
    slot = getComponent<Slot>();
    if (slot == nullptr) {
        engine::logError("SlotCallbacks on '" + object().name() + "' finds no Slot beside it; it listens to nothing");
        return;
    }
    Slot::OnSlotStateChangeTo.add<&SlotCallbacks::onSlotStateChangeTo>(this);
    Slot::OnSlotStateChangeFrom.add<&SlotCallbacks::onSlotStateChangeFrom>(this);
    Slot::OnSpinBegin.add<&SlotCallbacks::onSpinBegin>(this);
    Slot::OnSpinInsufficentCredits.add<&SlotCallbacks::onSpinInsufficentCredits>(this);
    Slot::OnSpinSnap.add<&SlotCallbacks::onSpinSnap>(this);
    Slot::OnSpinDone.add<&SlotCallbacks::onSpinDone>(this);
    Slot::OnSpinDoneNoWins.add<&SlotCallbacks::onSpinDoneNoWins>(this);
    Slot::OnLineWinComputed.add<&SlotCallbacks::onLineWinComputed>(this);
    Slot::OnLineWinDisplayed.add<&SlotCallbacks::onLineWinDisplayed>(this);
    Slot::OnAllWinsComputed.add<&SlotCallbacks::onAllWinsComputed>(this);
    Slot::OnScatterSymbolHit.add<&SlotCallbacks::onScatterSymbolHit>(this);
    Slot::OnAnticipationScatterBegin.add<&SlotCallbacks::onAnticipationScatterBegin>(this);
    Slot::OnWinDisplayedCycle.add<&SlotCallbacks::onWinDisplayedCycle>(this);
    Slot::OnLinkedSymbolLanded.add<&SlotCallbacks::onLinkedSymbolLanded>(this);
}

void SlotCallbacks::onDisabled() {
    Slot::OnSlotStateChangeTo.remove<&SlotCallbacks::onSlotStateChangeTo>(this);
    Slot::OnSlotStateChangeFrom.remove<&SlotCallbacks::onSlotStateChangeFrom>(this);
    Slot::OnSpinBegin.remove<&SlotCallbacks::onSpinBegin>(this);
    Slot::OnSpinInsufficentCredits.remove<&SlotCallbacks::onSpinInsufficentCredits>(this);
    Slot::OnSpinSnap.remove<&SlotCallbacks::onSpinSnap>(this);
    Slot::OnSpinDone.remove<&SlotCallbacks::onSpinDone>(this);
    Slot::OnSpinDoneNoWins.remove<&SlotCallbacks::onSpinDoneNoWins>(this);
    Slot::OnLineWinComputed.remove<&SlotCallbacks::onLineWinComputed>(this);
    Slot::OnLineWinDisplayed.remove<&SlotCallbacks::onLineWinDisplayed>(this);
    Slot::OnAllWinsComputed.remove<&SlotCallbacks::onAllWinsComputed>(this);
    Slot::OnScatterSymbolHit.remove<&SlotCallbacks::onScatterSymbolHit>(this);
    Slot::OnAnticipationScatterBegin.remove<&SlotCallbacks::onAnticipationScatterBegin>(this);
    Slot::OnWinDisplayedCycle.remove<&SlotCallbacks::onWinDisplayedCycle>(this);
    Slot::OnLinkedSymbolLanded.remove<&SlotCallbacks::onLinkedSymbolLanded>(this);
}

void SlotCallbacks::log(std::string_view text) const { slot->log(text); }

void SlotCallbacks::onSlotStateChangeTo(core::SlotState state) { logState(*slot, "OnSlotStateChangeTo ", state); }

void SlotCallbacks::onSlotStateChangeFrom(core::SlotState state) { logState(*slot, "onSlotStateChangeFrom ", state); }

void SlotCallbacks::onSpinBegin(core::SlotWinData* /*data*/) {
    if (slot->refs.lines != nullptr) slot->refs.lines->hideLines();
    log("OnSpinBegin Callback");
}

void SlotCallbacks::onSpinInsufficentCredits() { log("OnSpinInsufficentCredits Callback"); }

void SlotCallbacks::onSpinSnap() { log("OnSpinSnap Callback"); }

void SlotCallbacks::onSpinDone(int /*totalWon*/, int /*timesWin*/) { log("OnSpinDone Callback"); }

void SlotCallbacks::onSpinDoneNoWins() { log("OnSpinDoneNoWins Callback"); }

void SlotCallbacks::onLineWinComputed(core::SlotWinData* data) {
    log("OnLineWinComputed Callback");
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
    if (hit.symbol != nullptr) hit.symbol->transform().setRotation({0, 0, 0});
}

void SlotCallbacks::onAnticipationScatterBegin(const core::SlotScatterHitData& /*hit*/) {
    log("OnAnticipationScatterBegin Callback");
}

void SlotCallbacks::onWinDisplayedCycle(int /*count*/) { log("OnWinDisplayedCycle Callback"); }

void SlotCallbacks::onLinkedSymbolLanded(int reel, const std::string& chain) { logLinkedChain(*slot, reel, chain); }

}  // namespace theme
