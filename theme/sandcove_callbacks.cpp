/*
 * Ties the controller's events to the theme's reactions. onEnabled finds the Slot and subscribes
 * the handlers, and onDisabled drops them together. A spin's start feeds the bet to leveling, a
 * computed line win may take its pay from a pot in scatters, and displayed wins and landed
 * scatters start symbol animations; most other handlers just log. The handlers use slot without a
 * check, which holds because they are subscribed only once it has been found.
 */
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

// Passes over null symbols and symbols without an Animator, so callers can hand in a win's symbols
// unfiltered.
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
        // Leaving before the first add keeps the handlers' precondition: none is subscribed while
        // slot is null.
        return;
    }
    // Each add names the handler as a template argument and ties it to this object. A new handler
    // needs its line here, but none in onDisabled.
    subscriptions_.add<&SandcoveCallbacks::onSlotStateChangeTo>(Slot::OnSlotStateChangeTo, this);
    subscriptions_.add<&SandcoveCallbacks::onSlotStateChangeFrom>(Slot::OnSlotStateChangeFrom, this);
    subscriptions_.add<&SandcoveCallbacks::onSpinBegin>(Slot::OnSpinBegin, this);
    subscriptions_.add<&SandcoveCallbacks::onSpinInsufficentCredits>(Slot::OnSpinInsufficentCredits, this);
    subscriptions_.add<&SandcoveCallbacks::onSpinSnap>(Slot::OnSpinSnap, this);
    subscriptions_.add<&SandcoveCallbacks::onSpinDone>(Slot::OnSpinDone, this);
    subscriptions_.add<&SandcoveCallbacks::onSpinDoneNoWins>(Slot::OnSpinDoneNoWins, this);
    subscriptions_.add<&SandcoveCallbacks::onReelLand>(Slot::OnReelLand, this);
    subscriptions_.add<&SandcoveCallbacks::onLineWinComputed>(Slot::OnLineWinComputed, this);
    subscriptions_.add<&SandcoveCallbacks::onLineWinDisplayed>(Slot::OnLineWinDisplayed, this);
    subscriptions_.add<&SandcoveCallbacks::onAllWinsComputed>(Slot::OnAllWinsComputed, this);
    subscriptions_.add<&SandcoveCallbacks::onScatterSymbolHit>(Slot::OnScatterSymbolHit, this);
    subscriptions_.add<&SandcoveCallbacks::onAnticipationScatterBegin>(Slot::OnAnticipationScatterBegin, this);
    subscriptions_.add<&SandcoveCallbacks::onScatterSymbolLanded>(Slot::OnScatterSymbolLanded, this);
    subscriptions_.add<&SandcoveCallbacks::onWinDisplayedCycle>(Slot::OnWinDisplayedCycle, this);
    subscriptions_.add<&SandcoveCallbacks::onLinkedSymbolLanded>(Slot::OnLinkedSymbolLanded, this);
    subscriptions_.add<&SandcoveCallbacks::onBeginCreditWinCountOff>(Slot::OnBeginCreditWinCountOff, this);
    subscriptions_.add<&SandcoveCallbacks::onCompletedCreditCountOff>(Slot::OnCompletedCreditCountOff, this);
    subscriptions_.add<&SandcoveCallbacks::onSymbolReturningToPool>(Slot::OnSymbolReturningToPool, this);
}

// Empties the list onEnabled fills, so the next enable starts from no subscriptions and a disabled
// component no longer reacts.
void SandcoveCallbacks::onDisabled() { subscriptions_.removeAll(); }

// slot is not mapped, because onEnabled takes it afresh from the component's own object.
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
    // Applied before logging, so logWinLine gets the record with any pot amount already set as its
    // pay.
    applyJackpot(*data);
    logWinLine(*slot, *data);
}

bool SandcoveCallbacks::isJackpotWin(const core::SlotWinData& win) {
    // Six matches give 6 - 5 = 1, so pot 1. Four give -1 and are refused by the lower bound; the
    // upper bound refuses counts past the last pot.
    const int pot = win.matches - FIRST_JACKPOT_MATCHES;
    return win.setName == JACKPOT_SET_NAME && pot >= 0 && pot < Scatters::POT_COUNT;
}

void SandcoveCallbacks::applyJackpot(core::SlotWinData& win) {
    // Without scatters, or for any other win, the record keeps the pay it came with.
    if (scatters == nullptr || !isJackpotWin(win)) return;
    const int pot = win.matches - FIRST_JACKPOT_MATCHES;
    // The pot must be read before it is reset; the other order would pay its starting amount
    // instead of what it had grown to.
    win.setPaid(scatters->GetScatter(pot));
    scatters->ResetScatter(pot);
}

void SandcoveCallbacks::onLineWinDisplayed(core::SlotWinData* data, bool /*isFirstLoop*/) {
    // A null record skips the animations and the win line, but the callback itself is still
    // logged.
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
