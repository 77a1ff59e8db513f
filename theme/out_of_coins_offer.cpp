#include "theme/out_of_coins_offer.h"

#include "core/slot.h"
#include "core/slot_credits.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "theme/coin_bonus.h"
#include "theme/gui_mgr.h"
#include "theme/machine_lookup.h"
#include "theme/play_money.h"

namespace theme {

void OutOfCoinsOffer::onEnabled() {
    subscriptions_.add<&OutOfCoinsOffer::onSpinRefused>(core::Slot::OnSpinInsufficentCredits, this);
}

void OutOfCoinsOffer::onDisabled() { subscriptions_.removeAll(); }

void OutOfCoinsOffer::onStarted() {
    slot = findMachineFor(*this, "no offer is made when the coins run out");
    if (popup != nullptr) popup->setActive(false);
}

bool OutOfCoinsOffer::shown() const { return popup != nullptr && popup->activeSelf(); }

long long OutOfCoinsOffer::owned() const {
    return slot != nullptr && slot->refs.credits != nullptr ? slot->refs.credits->totalCredits() : 0;
}

std::optional<AffordableBet> OutOfCoinsOffer::offeredBet() const {
    if (slot == nullptr) return std::nullopt;
    return highestAffordableBet(slot->betsPerLine, static_cast<int>(slot->lines.size()), owned());
}

bool OutOfCoinsOffer::coinsRunOut() const {
    if (slot == nullptr || slot->refs.credits == nullptr) return false;
    const core::SlotCredits& purse = *slot->refs.credits;
    return slot->state == core::SlotState::ready && purse.queue == 0 &&
           !coversSmallestBet(slot->betsPerLine, purse.linesPlayed, purse.totalCredits());
}

void OutOfCoinsOffer::onUpdate() {
    if (shown()) {
        refreshChoices();
        return;
    }
    if (coinsRunOut() && closedAt_ != owned()) show("out of coins");
}

void OutOfCoinsOffer::onSpinRefused() {
    if (!shown()) show("spin refused");
}

void OutOfCoinsOffer::show(const std::string& why) {
    if (popup == nullptr || slot == nullptr || slot->refs.credits == nullptr) return;
    const core::SlotCredits& purse = *slot->refs.credits;
    const std::optional<AffordableBet> bet = offeredBet();
    if (message != nullptr) {
        message->text =
            formatPlayMoney(owned()) + " credits do not cover a spin of " + formatPlayMoney(purse.totalBet()) + ".";
    }
    popup->setActive(true);
    refreshChoices();
    OnOfferShown.raise(why, static_cast<std::int32_t>(owned()), bet ? bet->total() : 0);
}

void OutOfCoinsOffer::refreshChoices() {
    const std::optional<AffordableBet> bet = offeredBet();
    if (betLabel != nullptr) {
        std::string text =
            bet ? "BET " + formatPlayMoney(bet->betPerLine) + " x " + formatPlayMoney(bet->lines) + " LINES"
                : "NO BET FITS";
        if (betLabel->text != text) betLabel->text = std::move(text);
    }
    if (betButton != nullptr) betButton->interactable = bet.has_value();
    if (bonus != nullptr) {
        if (bonusLabel != nullptr) bonus->writeCaption(bonusLabel->text);
        if (bonusButton != nullptr) bonusButton->interactable = bonus->amountNow() > 0;
    }
}

void OutOfCoinsOffer::hide(const char* choice) {
    closedAt_ = owned();
    if (popup != nullptr) popup->setActive(false);
    OnOfferChosen.raise(choice);
}

void OutOfCoinsOffer::takeBet() {
    const std::optional<AffordableBet> bet = offeredBet();
    if (!shown() || !bet || slot == nullptr || slot->refs.credits == nullptr) return;
    hide("bet");
    slot->refs.credits->chooseBet(bet->betIndex, bet->lines);
}

void OutOfCoinsOffer::takeBonus() {
    if (!shown() || bonus == nullptr || bonus->amountNow() <= 0) return;
    hide("bonus");
    bonus->collect();
}

void OutOfCoinsOffer::takeWheel() {
    if (!shown()) return;
    hide("wheel");
    if (GUIMgr* gui = GUIMgr::ins()) gui->LoadSpinLuckyWheelScene();
}

void OutOfCoinsOffer::close() {
    if (shown()) hide("close");
}

void OutOfCoinsOffer::remapReferences(const engine::CopyMap& copies) {
    popup = copies.map(popup);
    message = copies.map(message);
    betLabel = copies.map(betLabel);
    bonusLabel = copies.map(bonusLabel);
    betButton = copies.map(betButton);
    bonusButton = copies.map(bonusButton);
    bonus = copies.map(bonus);
}

}  // namespace theme
