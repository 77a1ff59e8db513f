// CoinBonus: the free coin bonus. Every few hours (CoinRules) it tops the balance up to a set amount; its
// countdown stands on the HUD, which reads "FREE COINS" with the time left, or with the coins to collect.
//
// The moment of the last payment is stored under "CoinBonusPaidAt" (UTC, so a change of the device's zone or
// culture cannot move it) in the same settings write as the credits it paid, so a kill at any moment leaves
// both or neither: the bonus is paid exactly once. No stored moment means a bonus is due. The countdown is an
// engine::Recharge: a stored moment in the future (the clock was set back) starts the countdown again from now,
// so setting the clock back never brings a bonus early; an unreadable one is logged and counts as long past.
//
// A bonus is paid only while the machine is at rest (ready, or showing wins), and only when it adds coins: at or
// above the refill amount there is nothing to collect, and the countdown is kept for later.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/loop/event.h"
#include "engine/scene/component.h"

namespace core {
class Slot;
}

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace theme {

class CoinBonus : public engine::Component {
public:
    static constexpr const char* PAID_AT_KEY = "CoinBonusPaidAt";
    // A bonus was paid: its amount and the credits owned after it.
    static inline engine::Event<std::int32_t, std::int32_t> OnCoinBonusPaid;

    int refillTo = 2500;
    std::chrono::minutes interval{240};
    // The HUD's countdown and the button it stands on (pressing it collects); either may be nullptr.
    engine::Text* countdownText = nullptr;
    engine::Button* button = nullptr;
    core::Slot* slot = nullptr;

    // Time until the next bonus; 0 when one is due.
    std::chrono::seconds remaining();
    // The coins a due bonus adds to the balance owned: up to refillTo; 0 when none is due.
    int amountDue();
    // The coins a collect would pay now: amountDue(), or 0 while the machine is not at rest.
    int amountNow();
    // Pays amountNow() and stores it with the moment in one write; false when there was nothing to pay.
    bool collect();

    // "FREE COINS 3:59:59" while counting down, "FREE COINS +2,488" when due, and "FREE COINS BELOW 2,500" when due
    // with nothing to add.
    std::string caption();
    // Writes the caption into the text, in place when it has room.
    void writeCaption(std::string& text);
    // "H:MM:SS".
    static std::string formatCountdown(std::chrono::seconds left);
    static void writeCountdown(char* text, std::size_t size, std::chrono::seconds left);

protected:
    void onStarted() override;
    void onUpdate() override;
    void remapReferences(const engine::CopyMap& copies) override;

private:
    void readStamp();
    void storeStamp(std::chrono::sys_seconds moment);
    bool machineAtRest() const;

    // The last payment; none when a bonus is due whatever the clock says.
    std::optional<std::chrono::sys_seconds> paidAt_;
    bool stampRead_ = false;
};

}  // namespace theme
