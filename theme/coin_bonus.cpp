#include "theme/coin_bonus.h"

#include <cstdio>

#include "core/slot.h"
#include "core/slot_credits.h"
#include "engine/base/log.h"
#include "engine/base/recharge.h"
#include "engine/loop/engine.h"
#include "engine/text/culture_format.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "theme/machine_lookup.h"
#include "theme/play_money.h"

namespace theme {
namespace {

// The stamp's text is fixed to one culture and zone: the device's may change between two runs.
constexpr const char* STAMP_CULTURE = "en-US";
constexpr const char* STAMP_ZONE = "UTC";

}  // namespace

void CoinBonus::onStarted() {
    slot = findMachineFor(*this, "no coin bonus is paid");
    readStamp();
}

void CoinBonus::readStamp() {
    stampRead_ = true;
    engine::Settings& settings = engine().settings();
    if (!settings.hasKey(PAID_AT_KEY)) return;
    std::string stored = settings.getString(PAID_AT_KEY, "");
    auto parsed = engine::parseLocalDateTime(stored, STAMP_CULTURE, STAMP_ZONE);
    if (parsed) {
        paidAt_ = parsed.value();
        return;
    }
    engine::logError("CoinBonus: the stored moment of the last bonus '" + stored + "' does not read as a date (" +
                     parsed.error().message + "); a bonus is due");
}

std::chrono::seconds CoinBonus::remaining() {
    if (!stampRead_) readStamp();
    if (!paidAt_) return std::chrono::seconds{0};
    const engine::Recharge recharge = engine::rechargeAt(*paidAt_, engine::WallClock::now(), interval);
    if (recharge.restarted) {
        engine::logInfo(
            "CoinBonus: the last bonus is stamped later than now (the clock was set back); the "
            "countdown starts again now");
        storeStamp(recharge.start);
        if (auto saved = engine().settings().save(); !saved) {
            engine::logError("CoinBonus: the restarted countdown was not written out: " + saved.error().message);
        }
    }
    return recharge.remaining;
}

bool CoinBonus::machineAtRest() const {
    return slot != nullptr && slot->refs.credits != nullptr &&
           (slot->state == core::SlotState::ready || slot->state == core::SlotState::playingwins);
}

int CoinBonus::amountDue() {
    if (slot == nullptr || slot->refs.credits == nullptr || remaining() > std::chrono::seconds{0}) return 0;
    const long long owned = slot->refs.credits->totalCredits();
    return owned < refillTo ? static_cast<int>(refillTo - owned) : 0;
}

int CoinBonus::amountNow() { return machineAtRest() ? amountDue() : 0; }

bool CoinBonus::collect() {
    const int amount = amountNow();
    if (amount <= 0) return false;
    core::SlotCredits& purse = *slot->refs.credits;
    storeStamp(engine::WallClock::now());
    purse.awardBonus(amount, true);
    // The credits and the moment reach the disk together, or neither does.
    if (auto saved = engine().settings().save(); !saved) {
        engine::logError("CoinBonus: the bonus was not written out: " + saved.error().message);
    }
    OnCoinBonusPaid.raise(amount, purse.totalCredits());
    return true;
}

void CoinBonus::storeStamp(std::chrono::sys_seconds moment) {
    paidAt_ = moment;
    engine().settings().setString(PAID_AT_KEY, engine::formatLocalDateTime(moment, STAMP_CULTURE, STAMP_ZONE));
}

std::string CoinBonus::formatCountdown(std::chrono::seconds left) {
    char text[48];
    writeCountdown(text, sizeof text, left);
    return text;
}

void CoinBonus::writeCountdown(char* text, std::size_t size, std::chrono::seconds left) {
    const long long total = left.count() > 0 ? left.count() : 0;
    std::snprintf(text, size, "%lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
}

void CoinBonus::writeCaption(std::string& out) {
    // Written into the text in place, so a readout refreshed every frame does not allocate.
    char text[80];
    const std::chrono::seconds left = remaining();
    if (left > std::chrono::seconds{0}) {
        char countdown[48];
        writeCountdown(countdown, sizeof countdown, left);
        std::snprintf(text, sizeof text, "FREE COINS %s", countdown);
    } else if (const int amount = amountDue(); amount > 0) {
        std::snprintf(text, sizeof text, "FREE COINS +%s", formatPlayMoney(amount).c_str());
    } else {
        std::snprintf(text, sizeof text, "FREE COINS BELOW %s", formatPlayMoney(refillTo).c_str());
    }
    if (out != text) out.assign(text);
}

std::string CoinBonus::caption() {
    std::string text;
    writeCaption(text);
    return text;
}

void CoinBonus::onUpdate() {
    if (countdownText != nullptr) writeCaption(countdownText->text);
    if (button != nullptr) button->interactable = amountNow() > 0;
}

void CoinBonus::remapReferences(const engine::CopyMap& copies) {
    countdownText = copies.map(countdownText);
    button = copies.map(button);
}

}  // namespace theme
