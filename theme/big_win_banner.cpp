#include "theme/big_win_banner.h"

#include <algorithm>
#include <cmath>

#include "core/slot.h"
#include "engine/loop/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "theme/machine_lookup.h"
#include "theme/play_money.h"
#include "theme/sandcove_callbacks.h"

namespace theme {
namespace {

// The tint of a flashing pot panel while it is lit.
constexpr engine::Color FLASH_COLOR{1, 0.95F, 0.35F, 1};

const char* titleOf(WinTier tier) {
    switch (tier) {
        case WinTier::big:
            return "BIG WIN!";
        case WinTier::mega:
            return "MEGA WIN!";
        case WinTier::epic:
            return "EPIC WIN!";
        case WinTier::jackpot:
            return "JACKPOT!";
        case WinTier::none:
            break;
    }
    return "";
}

}  // namespace

engine::Event<WinTier, int, int> BigWinBanner::OnWinTierShown;

void BigWinBanner::onEnabled() {
    subscriptions_.add<&BigWinBanner::onBeginCreditWinCountOff>(core::Slot::OnBeginCreditWinCountOff, this);
    subscriptions_.add<&BigWinBanner::onSpinBegin>(core::Slot::OnSpinBegin, this);
    subscriptions_.add<&BigWinBanner::onJackpotWon>(SandcoveCallbacks::OnJackpotWon, this);
}

void BigWinBanner::onStarted() {
    if (slot == nullptr) slot = findMachineFor(*this, "no big-win banner is shown");
    hide();
}

void BigWinBanner::onUpdate() {
    if (!isShowing()) return;
    elapsed_ += engine().time().deltaTime;
    const float count = countSeconds();
    if (elapsed_ >= count + holdSeconds * timeScale) {
        hide();
        return;
    }
    const double share = count > 0 ? std::min(1.0, static_cast<double>(elapsed_) / count) : 1.0;
    showAmount(static_cast<int>(std::lround(share * target_)));
    if (tier_ == WinTier::jackpot) flashPot(static_cast<int>(elapsed_ / FLASH_HALF_PERIOD) % 2 == 0);
}

void BigWinBanner::onDisabled() {
    subscriptions_.removeAll();
    hide();
}

void BigWinBanner::remapReferences(const engine::CopyMap& copies) {
    banner = copies.map(banner);
    title = copies.map(title);
    amount = copies.map(amount);
    potName = copies.map(potName);
    for (engine::Image*& panel : potPanels) panel = copies.map(panel);
}

void BigWinBanner::skip() {
    if (!isShowing()) return;
    const float count = countSeconds();
    if (elapsed_ < count) {
        elapsed_ = count;
        showAmount(target_);
    } else {
        hide();
    }
}

void BigWinBanner::onJackpotWon(int pot, int paid) {
    jackpotPot_ = pot;
    jackpotPaid_ = paid;
}

void BigWinBanner::onBeginCreditWinCountOff(int won) {
    if (slot == nullptr) return;
    // The count starts as the spin is paid, while the total bet is still the one the spin was played at.
    const int bet = slot->totalBet();
    const WinTier tier = jackpotPot_ >= 0 ? WinTier::jackpot : winTierFor(won, bet);
    if (tier == WinTier::none) return;
    show(tier, tier == WinTier::jackpot ? jackpotPaid_ : won);
    OnWinTierShown.raise(tier, won, bet);
}

void BigWinBanner::onSpinBegin(core::SlotWinData* /*data*/) {
    hide();
    jackpotPot_ = -1;
    jackpotPaid_ = 0;
}

float BigWinBanner::countSeconds() const {
    switch (tier_) {
        case WinTier::big:
            return bigCountSeconds * timeScale;
        case WinTier::mega:
            return megaCountSeconds * timeScale;
        case WinTier::epic:
            return epicCountSeconds * timeScale;
        case WinTier::jackpot:
            return jackpotCountSeconds * timeScale;
        case WinTier::none:
            break;
    }
    return 0;
}

void BigWinBanner::show(WinTier tier, int target) {
    hide();
    tier_ = tier;
    target_ = target;
    elapsed_ = 0;
    if (title != nullptr) title->text = titleOf(tier);
    if (potName != nullptr) {
        const bool named = tier == WinTier::jackpot && jackpotPot_ < POT_COUNT;
        potName->text = named ? potNames[static_cast<std::size_t>(jackpotPot_)] : "";
    }
    showAmount(countSeconds() > 0 ? 0 : target);
    if (banner != nullptr) banner->setActive(true);
}

void BigWinBanner::hide() {
    flashPot(false);
    tier_ = WinTier::none;
    shownAmount_ = -1;
    elapsed_ = 0;
    if (banner != nullptr) banner->setActive(false);
}

void BigWinBanner::showAmount(int value) {
    if (value == shownAmount_) return;
    shownAmount_ = value;
    if (amount != nullptr) amount->text = formatPlayMoney(value);
}

void BigWinBanner::flashPot(bool lit) {
    if (jackpotPot_ < 0 || jackpotPot_ >= POT_COUNT) return;
    engine::Image* panel = potPanels[static_cast<std::size_t>(jackpotPot_)];
    if (panel != nullptr) panel->color = lit && tier_ == WinTier::jackpot ? FLASH_COLOR : engine::Color::white();
}

}  // namespace theme
