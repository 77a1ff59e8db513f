#include "theme/sandcove_callbacks.h"

#include "core/slot.h"
#include "engine/base/log.h"
#include "engine/draw/animator.h"
#include "engine/scene/scene_object.h"
#include "theme/callback_log.h"
#include "theme/leveling.h"
#include "theme/scatters.h"
#include "wins/slot_lines.h"

namespace theme {
namespace {

using core::Slot;

void playWin(engine::SceneObject* symbol) {
    if (symbol == nullptr) return;
    auto* animator = symbol->getComponent<engine::Animator>();
    if (animator != nullptr) animator->setTrigger(SandcoveCallbacks::PLAY_WIN_TRIGGER);
}

}  // namespace

void SandcoveCallbacks::onEnabled() {
    slot = getComponent<Slot>();
    if (slot == nullptr) {
        engine::logError("SandcoveCallbacks on '" + object().name() +
                         "' finds no Slot beside it; it listens to nothing");
        return;
    }
    Slot::OnSlotStateChangeTo.add<&SandcoveCallbacks::onSlotStateChangeTo>(this);
    Slot::OnSlotStateChangeFrom.add<&SandcoveCallbacks::onSlotStateChangeFrom>(this);
    Slot::OnSpinBegin.add<&SandcoveCallbacks::onSpinBegin>(this);
    Slot::OnSpinInsufficentCredits.add<&SandcoveCallbacks::onSpinInsufficentCredits>(this);
    Slot::OnSpinSnap.add<&SandcoveCallbacks::onSpinSnap>(this);
    Slot::OnSpinDone.add<&SandcoveCallbacks::onSpinDone>(this);
    Slot::OnSpinDoneNoWins.add<&SandcoveCallbacks::onSpinDoneNoWins>(this);
    Slot::OnReelLand.add<&SandcoveCallbacks::onReelLand>(this);
    Slot::OnLineWinComputed.add<&SandcoveCallbacks::onLineWinComputed>(this);
    Slot::OnLineWinDisplayed.add<&SandcoveCallbacks::onLineWinDisplayed>(this);
    Slot::OnAllWinsComputed.add<&SandcoveCallbacks::onAllWinsComputed>(this);
    Slot::OnScatterSymbolHit.add<&SandcoveCallbacks::onScatterSymbolHit>(this);
    Slot::OnAnticipationScatterBegin.add<&SandcoveCallbacks::onAnticipationScatterBegin>(this);
    Slot::OnScatterSymbolLanded.add<&SandcoveCallbacks::onScatterSymbolLanded>(this);
    Slot::OnWinDisplayedCycle.add<&SandcoveCallbacks::onWinDisplayedCycle>(this);
    Slot::OnLinkedSymbolLanded.add<&SandcoveCallbacks::onLinkedSymbolLanded>(this);
    Slot::OnBeginCreditWinCountOff.add<&SandcoveCallbacks::onBeginCreditWinCountOff>(this);
    Slot::OnCompletedCreditCountOff.add<&SandcoveCallbacks::onCompletedCreditCountOff>(this);
    Slot::OnSymbolReturningToPool.add<&SandcoveCallbacks::onSymbolReturningToPool>(this);
}

void SandcoveCallbacks::onDisabled() {
    Slot::OnSlotStateChangeTo.remove<&SandcoveCallbacks::onSlotStateChangeTo>(this);
    Slot::OnSlotStateChangeFrom.remove<&SandcoveCallbacks::onSlotStateChangeFrom>(this);
    Slot::OnSpinBegin.remove<&SandcoveCallbacks::onSpinBegin>(this);
    Slot::OnSpinInsufficentCredits.remove<&SandcoveCallbacks::onSpinInsufficentCredits>(this);
    Slot::OnSpinSnap.remove<&SandcoveCallbacks::onSpinSnap>(this);
    Slot::OnSpinDone.remove<&SandcoveCallbacks::onSpinDone>(this);
    Slot::OnSpinDoneNoWins.remove<&SandcoveCallbacks::onSpinDoneNoWins>(this);
    Slot::OnReelLand.remove<&SandcoveCallbacks::onReelLand>(this);
    Slot::OnLineWinComputed.remove<&SandcoveCallbacks::onLineWinComputed>(this);
    Slot::OnLineWinDisplayed.remove<&SandcoveCallbacks::onLineWinDisplayed>(this);
    Slot::OnAllWinsComputed.remove<&SandcoveCallbacks::onAllWinsComputed>(this);
    Slot::OnScatterSymbolHit.remove<&SandcoveCallbacks::onScatterSymbolHit>(this);
    Slot::OnAnticipationScatterBegin.remove<&SandcoveCallbacks::onAnticipationScatterBegin>(this);
    Slot::OnScatterSymbolLanded.remove<&SandcoveCallbacks::onScatterSymbolLanded>(this);
    Slot::OnWinDisplayedCycle.remove<&SandcoveCallbacks::onWinDisplayedCycle>(this);
    Slot::OnLinkedSymbolLanded.remove<&SandcoveCallbacks::onLinkedSymbolLanded>(this);
    Slot::OnBeginCreditWinCountOff.remove<&SandcoveCallbacks::onBeginCreditWinCountOff>(this);
    Slot::OnCompletedCreditCountOff.remove<&SandcoveCallbacks::onCompletedCreditCountOff>(this);
    Slot::OnSymbolReturningToPool.remove<&SandcoveCallbacks::onSymbolReturningToPool>(this);
}

void SandcoveCallbacks::remapReferences(const engine::CopyMap& copies) {
    leveling = copies.map(leveling);
    scatters = copies.map(scatters);
}

void SandcoveCallbacks::log(std::string_view text) const { slot->log(text); }

void SandcoveCallbacks::onSlotStateChangeTo(core::SlotState state) { logState(*slot, "OnSlotStateChangeTo ", state); }

void SandcoveCallbacks::onSlotStateChangeFrom(core::SlotState state) {
    logState(*slot, "onSlotStateChangeFrom ", state);
}

void SandcoveCallbacks::onSpinBegin(core::SlotWinData* /*data*/) {
    if (slot->refs.lines != nullptr) slot->refs.lines->hideLines();
    // A free spin takes no bet but still earns the current total bet.
    if (leveling != nullptr) leveling->AwardXp(slot->totalBet());
    log("OnSpinBegin Callback");
}

void SandcoveCallbacks::onSpinInsufficentCredits() { log("OnSpinInsufficentCredits Callback"); }

void SandcoveCallbacks::onSpinSnap() { log("OnSpinSnap Callback"); }

void SandcoveCallbacks::onSpinDone(int /*totalWon*/, int /*timesWin*/) { log("OnSpinDone Callback"); }

void SandcoveCallbacks::onSpinDoneNoWins() { log("OnSpinDoneNoWins Callback"); }

void SandcoveCallbacks::onReelLand(int /*reelIndex*/) {}

void SandcoveCallbacks::onLineWinComputed(core::SlotWinData* data) {
    log("OnLineWinComputed Callback");
    if (data == nullptr) return;
    applyJackpot(*data);
    logWinLine(*slot, *data);
}

void SandcoveCallbacks::applyJackpot(core::SlotWinData& win) {
    if (scatters == nullptr || win.setName != JACKPOT_SET_NAME) return;
    int pot = win.matches - FIRST_JACKPOT_MATCHES;
    if (pot < 0 || pot >= Scatters::POT_COUNT) return;
    win.setPaid(scatters->GetScatter(pot));
    scatters->ResetScatter(pot);
}

void SandcoveCallbacks::onLineWinDisplayed(core::SlotWinData* data, bool /*isFirstLoop*/) {
    if (data != nullptr) {
        for (engine::SceneObject* symbol : data->symbols) playWin(symbol);
    }
    log("OnLineWinDisplayed Callback");
    if (data != nullptr) logWinLine(*slot, *data);
}

void SandcoveCallbacks::onAllWinsComputed(const core::SlotWinSpin& /*win*/, int /*timesBet*/) {
    log("OnAllWinsComputed Callback");
}

void SandcoveCallbacks::onScatterSymbolHit(const core::SlotScatterHitData& /*hit*/) {
    log("OnScatterSymbolHit Callback");
}

void SandcoveCallbacks::onAnticipationScatterBegin(const core::SlotScatterHitData& /*hit*/) {
    log("OnAnticipationScatterBegin Callback");
}

void SandcoveCallbacks::onScatterSymbolLanded(engine::SceneObject* symbol, int /*scatterCount*/) {
    // The player stopped the reels early: no landing show.
    if (slot->state == core::SlotState::snapping) return;
    playWin(symbol);
}

void SandcoveCallbacks::onWinDisplayedCycle(int /*count*/) { log("OnWinDisplayedCycle Callback"); }

void SandcoveCallbacks::onLinkedSymbolLanded(int reel, const std::string& chain) { logLinkedChain(*slot, reel, chain); }

void SandcoveCallbacks::onBeginCreditWinCountOff(int /*totalWin*/) {}

void SandcoveCallbacks::onCompletedCreditCountOff(int /*totalWin*/) {}

void SandcoveCallbacks::onSymbolReturningToPool(engine::SceneObject* /*symbol*/) {}

}  // namespace theme
