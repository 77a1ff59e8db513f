#include "theme/turbo_mode.h"

#include <algorithm>

#include "core/slot.h"
#include "core/slot_credits.h"
#include "engine/loop/engine.h"
#include "engine/store/settings.h"
#include "theme/big_win_banner.h"
#include "theme/machine_lookup.h"
#include "wins/slot_wins.h"

namespace theme {
namespace {

// Room above a whole number of steps, so that the first reel's steps are not lost to rounding.
constexpr float HALF_STEP = 0.5F;

SpinTiming timingOf(const core::Slot& slot) {
    SpinTiming timing{slot.spinTime, slot.spinTimeIncPerReel, slot.easeOutTime};
    if (const auto* wins = slot.getComponent<wins::SlotWins>()) {
        timing.showWinTime = wins->showWinTime;
        timing.delayBetweenShowingWins = wins->delayBetweenShowingWins;
    }
    if (const auto* credits = slot.refs.credits) timing.countUpTimeScale = credits->countUpTimeScale;
    return timing;
}

void give(core::Slot& slot, const SpinTiming& timing) {
    slot.spinTime = timing.spinTime;
    slot.spinTimeIncPerReel = timing.spinTimeIncPerReel;
    slot.easeOutTime = timing.easeOutTime;
    if (auto* wins = slot.getComponent<wins::SlotWins>()) {
        wins->showWinTime = timing.showWinTime;
        wins->delayBetweenShowingWins = timing.delayBetweenShowingWins;
    }
    if (auto* credits = slot.refs.credits) credits->countUpTimeScale = timing.countUpTimeScale;
}

}  // namespace

SpinTiming turboTiming(const SpinTiming& authored, float spinningSpeed, int reelHeight) {
    // Reel r turns for spinTime + spinTimeIncPerReel * r - 1 seconds: the first reel's time and the step between
    // reels are scaled, and the first reel keeps a whole column of steps where its authored time gives one.
    const float firstReel = authored.spinTime + authored.spinTimeIncPerReel - 1;
    const float column = (static_cast<float>(reelHeight) + HALF_STEP) * spinningSpeed;
    float turboFirstReel = firstReel * TurboMode::SPIN_SHARE;
    if (turboFirstReel < column) turboFirstReel = std::min(firstReel, column);
    SpinTiming turbo = authored;
    turbo.spinTimeIncPerReel = authored.spinTimeIncPerReel * TurboMode::SPIN_SHARE;
    turbo.spinTime = turboFirstReel + 1 - turbo.spinTimeIncPerReel;
    turbo.easeOutTime = authored.easeOutTime * TurboMode::SPIN_SHARE;
    turbo.showWinTime = authored.showWinTime * TurboMode::WIN_SHARE;
    turbo.delayBetweenShowingWins = authored.delayBetweenShowingWins * TurboMode::WIN_SHARE;
    turbo.countUpTimeScale = authored.countUpTimeScale * TurboMode::WIN_SHARE;
    return turbo;
}

void TurboMode::onStarted() {
    if (slot == nullptr) slot = findMachineFor(*this, "turbo changes no timing");
    if (slot != nullptr) authored_ = timingOf(*slot);
    on_ = engine().settings().getInt(TURBO_KEY, 0) == 1;
    apply();
}

void TurboMode::setOn(bool on) {
    on_ = on;
    engine().settings().setInt(TURBO_KEY, on ? 1 : 0);
    apply();
    OnTurboChanged.raise(on_);
}

void TurboMode::apply() {
    if (auto* banner = engine().findFirst<BigWinBanner>()) banner->timeScale = on_ ? WIN_SHARE : 1;
    if (slot == nullptr) return;
    give(*slot, on_ ? turboTiming(authored_, slot->spinningSpeed, slot->reelHeight) : authored_);
}

}  // namespace theme
