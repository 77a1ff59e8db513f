/*
 * Runs the banner on one countdown, remainingSeconds_: a big enough count-off fills it, onUpdate
 * drains it, and hide zeroes it on start, timeout, a new spin or disabling.
 */
#include "theme/big_win_banner.h"

#include <string>

#include "core/slot.h"
#include "engine/base/saturating.h"
#include "engine/loop/engine.h"
#include "engine/ui/text.h"
#include "theme/machine_lookup.h"

namespace theme {

void BigWinBanner::onEnabled() {
    subscriptions_.add<&BigWinBanner::onBeginCreditWinCountOff>(core::Slot::OnBeginCreditWinCountOff, this);
    subscriptions_.add<&BigWinBanner::onSpinBegin>(core::Slot::OnSpinBegin, this);
}

void BigWinBanner::onStarted() {
    if (slot == nullptr) slot = findMachineFor(*this, "no big-win banner is shown");
    hide();
}

void BigWinBanner::onUpdate() {
    if (!isShowing()) return;
    remainingSeconds_ -= engine().time().deltaTime;
    if (!isShowing()) hide();
}

void BigWinBanner::onDisabled() {
    subscriptions_.removeAll();
    hide();
}

void BigWinBanner::remapReferences(const engine::CopyMap& copies) {
    banner = copies.map(banner);
    amount = copies.map(amount);
}

void BigWinBanner::onBeginCreditWinCountOff(int won) {
    if (slot == nullptr) return;
    int bet = slot->totalBet();
    // At a total bet of 50, a win of 500 qualifies and 499 does not; saturating keeps a huge bet
    // from wrapping to a low threshold.
    if (bet > 0 && won >= engine::saturatingMul(bet, BIG_WIN_TIMES_BET)) show(won);
}

void BigWinBanner::onSpinBegin(core::SlotWinData* /*data*/) { hide(); }

void BigWinBanner::show(int won) {
    // Without this check, onUpdate would see nothing showing and leave the banner up until the
    // next spin or disabling.
    if (showSeconds <= 0) return;
    remainingSeconds_ = showSeconds;
    if (amount != nullptr) amount->text = std::to_string(won);
    if (banner != nullptr) banner->setActive(true);
}

void BigWinBanner::hide() {
    remainingSeconds_ = 0;
    if (banner != nullptr) banner->setActive(false);
}

}  // namespace theme
