#include "theme/sandcove_callbacks.h"

#include "core/slot.h"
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

engine::Event<int, int> SandcoveCallbacks::OnJackpotWon;

void SandcoveCallbacks::listen() {
    subscriptions_.add<&SandcoveCallbacks::onSpinBegin>(Slot::OnSpinBegin, this);
    subscriptions_.add<&SandcoveCallbacks::onReelLand>(Slot::OnReelLand, this);
    subscriptions_.add<&SandcoveCallbacks::onLineWinComputed>(Slot::OnLineWinComputed, this);
    subscriptions_.add<&SandcoveCallbacks::onLineWinDisplayed>(Slot::OnLineWinDisplayed, this);
    subscriptions_.add<&SandcoveCallbacks::onScatterSymbolHit>(Slot::OnScatterSymbolHit, this);
    subscriptions_.add<&SandcoveCallbacks::onScatterSymbolLanded>(Slot::OnScatterSymbolLanded, this);
    subscriptions_.add<&SandcoveCallbacks::onBeginCreditWinCountOff>(Slot::OnBeginCreditWinCountOff, this);
    subscriptions_.add<&SandcoveCallbacks::onCompletedCreditCountOff>(Slot::OnCompletedCreditCountOff, this);
    subscriptions_.add<&SandcoveCallbacks::onSymbolReturningToPool>(Slot::OnSymbolReturningToPool, this);
}

// slot is not mapped, because onEnabled takes it afresh from the component's own object.
void SandcoveCallbacks::remapReferences(const engine::CopyMap& copies) {
    leveling = copies.map(leveling);
    scatters = copies.map(scatters);
}

void SandcoveCallbacks::onSpinBegin(core::SlotWinData* /*data*/) {
    if (slot->refs.lines != nullptr) slot->refs.lines->hideLines();
    // A free spin takes no bet but still earns the current total bet. A spin recovered from the store earned
    // its experience when it first started.
    if (leveling != nullptr && !slot->spinIsRecovered()) leveling->AwardXp(slot->totalBet());
    log("OnSpinBegin Callback");
}

void SandcoveCallbacks::onReelLand(int /*reelIndex*/) {}

void SandcoveCallbacks::onLineWinComputed(core::SlotWinData* data) {
    log("OnLineWinComputed Callback");
    if (data == nullptr) return;
    // Applied before logging, so logWinLine gets the record with any pot amount already set as its
    // pay.
    applyJackpot(*data);
    logWinLine(*slot, *data);
}

bool SandcoveCallbacks::isJackpotWin(const core::Slot& slot, const core::SlotWinData& win) {
    return core::jackpotPotOf(win.setName, win.matches) >= 0 &&
           core::playsForJackpots(slot.stakeInPlay().linesPlayed, slot.lines.size());
}

void SandcoveCallbacks::applyJackpot(core::SlotWinData& win) {
    if (scatters == nullptr || !isJackpotWin(*slot, win)) return;
    const int pot = core::jackpotPotOf(win.setName, win.matches);
    const int amount = scatters->GetScatter(pot);
    win.setPaid(amount);
    scatters->ResetScatter(pot);
    OnJackpotWon.raise(pot, amount);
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

void SandcoveCallbacks::onScatterSymbolHit(const core::SlotScatterHitData& /*hit*/) {
    log("OnScatterSymbolHit Callback");
}

void SandcoveCallbacks::onScatterSymbolLanded(engine::SceneObject* symbol, int /*scatterCount*/) {
    // The player stopped the reels early: no landing show.
    if (slot->state == core::SlotState::snapping) return;
    playWin(symbol);
}

void SandcoveCallbacks::onBeginCreditWinCountOff(int /*totalWin*/) {}

void SandcoveCallbacks::onCompletedCreditCountOff(int /*totalWin*/) {}

void SandcoveCallbacks::onSymbolReturningToPool(engine::SceneObject* /*symbol*/) {}

}  // namespace theme
