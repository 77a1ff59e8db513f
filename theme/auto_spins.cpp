#include "theme/auto_spins.h"

#include <algorithm>

#include "core/slot.h"
#include "core/slot_credits.h"
#include "engine/base/saturating.h"
#include "engine/loop/engine.h"
#include "engine/ui/input_capture.h"
#include "theme/leveling.h"
#include "theme/machine_lookup.h"
#include "theme/sandcove_callbacks.h"

namespace theme {

using core::Slot;
using core::SlotState;

std::string describe(AutoSpinStop reason) {
    switch (reason) {
        case AutoSpinStop::finished:
            return "every spin played";
        case AutoSpinStop::byPlayer:
            return "stopped by the player";
        case AutoSpinStop::shortOfCredits:
            return "the credits do not cover the bet";
        case AutoSpinStop::bigWin:
            return "a win of " + std::to_string(AutoSpins::BIG_WIN_TIMES_BET) + " times the bet or more";
        case AutoSpinStop::balanceBelow:
            return "the credits fell below the chosen amount";
        case AutoSpinStop::jackpot:
            return "a jackpot was paid";
        case AutoSpinStop::levelUp:
            return "a new level";
        case AutoSpinStop::machineLeft:
            return "the machine was left";
    }
    return "stopped";
}

void AutoSpins::onEnabled() {
    subscriptions_.add<&AutoSpins::onLineWinComputed>(Slot::OnLineWinComputed, this);
    subscriptions_.add<&AutoSpins::onSpinDone>(Slot::OnSpinDone, this);
}

void AutoSpins::onStarted() {
    if (slot == nullptr) slot = findMachineFor(*this, "autoplay plays no spins");
}

void AutoSpins::onDisabled() {
    subscriptions_.removeAll();
    stop(AutoSpinStop::machineLeft);
}

void AutoSpins::remapReferences(const engine::CopyMap& copies) { leveling = copies.map(leveling); }

void AutoSpins::start(int spins) {
    running_ = true;
    spinsLeft_ = std::clamp(spins, 1, MOST_SPINS);
    spinUnderWay_ = false;
    stopAfterSpin_.reset();
    nextSpinAt_ = 0;
    OnAutoSpinsStarted.raise(spinsLeft_);
}

void AutoSpins::stop(AutoSpinStop reason) {
    if (!running_) return;
    running_ = false;
    spinsLeft_ = 0;
    spinUnderWay_ = false;
    OnAutoSpinsStopped.raise(describe(reason));
}

void AutoSpins::onUpdate() {
    if (!running_ || slot == nullptr || !readyForNextSpin()) return;
    if (auto reason = stopBeforeNextSpin()) {
        stop(*reason);
        return;
    }
    spinOnce();
}

bool AutoSpins::readyForNextSpin() const {
    if (slot->state != SlotState::ready && slot->state != SlotState::playingwins) return false;
    // A screen or popup that holds the input (the paytable, the history, an ad) holds the run until it closes: no
    // spin starts under it.
    if (engine::inputCaptor(engine()) != nullptr) return false;
    // The auto spin under way has not been evaluated yet.
    if (spinUnderWay_ && !stopAfterSpin_) return false;
    const core::SlotCredits* credits = slot->refs.credits;
    if (credits != nullptr && credits->creditsTween.isAlive() && !credits->creditsTween.isComplete()) return false;
    return engine().time().time >= nextSpinAt_;
}

std::optional<AutoSpinStop> AutoSpins::stopBeforeNextSpin() const {
    if (stopAfterSpin_ && *stopAfterSpin_ != AutoSpinStop::finished) return stopAfterSpin_;
    const core::SlotCredits* credits = slot->refs.credits;
    if (credits != nullptr && stops.balanceBelow > 0 && credits->totalCredits() < stops.balanceBelow) {
        return AutoSpinStop::balanceBelow;
    }
    if (spinsLeft_ <= 0) return AutoSpinStop::finished;
    if (credits == nullptr || !credits->canPlaceBet()) return AutoSpinStop::shortOfCredits;
    return std::nullopt;
}

void AutoSpins::spinOnce() {
    --spinsLeft_;
    spinUnderWay_ = true;
    stopAfterSpin_.reset();
    jackpotThisSpin_ = false;
    levelBeforeSpin_ = level();
    OnAutoSpin.raise(spinsLeft_);
    if (spinPress) {
        spinPress();
    } else {
        slot->spin(false);
    }
    // Refused: the machine did not take the bet.
    if (running_ && slot->state != SlotState::spinning) stop(AutoSpinStop::shortOfCredits);
}

void AutoSpins::onLineWinComputed(core::SlotWinData* win) {
    if (spinUnderWay_ && win != nullptr && SandcoveCallbacks::isJackpotWin(*slot, *win) && win->paid > 0) {
        jackpotThisSpin_ = true;
    }
}

void AutoSpins::onSpinDone(int won, int totalBet) {
    if (!spinUnderWay_) return;
    nextSpinAt_ = engine().time().time + PAUSE_SECONDS;
    stopAfterSpin_ = AutoSpinStop::finished;
    if (stops.onBigWin && totalBet > 0 && won >= engine::saturatingMul(totalBet, BIG_WIN_TIMES_BET)) {
        stopAfterSpin_ = AutoSpinStop::bigWin;
    } else if (stops.onJackpot && jackpotThisSpin_) {
        stopAfterSpin_ = AutoSpinStop::jackpot;
    } else if (stops.onLevelUp && level() > levelBeforeSpin_) {
        stopAfterSpin_ = AutoSpinStop::levelUp;
    }
}

int AutoSpins::level() const { return leveling != nullptr ? leveling->GetLevel() : 0; }

}  // namespace theme
