// TimerForSpin: recharges free spins over time. While the wheel has no free spin it counts down over
// nextFreeTurn from the moment the countdown started, shows the time left, and when the time is up gives the
// wheel one free spin. While free spins wait, the readout says so.
//
// The countdown starts when the wheel's last free spin is used, when a spin is granted, and on an enable that
// finds no stored moment. Each start is stored under "TIMER_KEY" (and the stamp again when the app is paused or
// quits), so the countdown carries on across launches and scene visits: a grant rewrites the stamp together
// with the granted spin, so one stale stamp gives at most one spin. The time left is held within one
// interval: a stamp in the future (the clock was set back) restarts the countdown now instead of making the
// wait longer, and an unreadable stamp counts as long past, so its spin is due at once.
//
// "Now" is engine::WallClock::now, the clock of every recharging countdown. The culture of the stored text and the
// time zone are class-wide settings: they default to the device's culture and zone; tests set their own.
#pragma once

#include <chrono>
#include <cstdint>
#include <ratio>
#include <string>

#include "engine/loop/subscriptions.h"
#include "engine/scene/component.h"
#include "engine/ui/text.h"

namespace Kestrelo {

class TimerForSpin : public engine::Component {
public:
    // A signed span of 100-nanosecond ticks.
    using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

    static constexpr const char* TIMER_KEY = "TIMER_KEY";
    // The readout while free spins wait, from the moment one is granted.
    static constexpr const char* READY_TEXT = "READY";

    // The culture and the time zone of the stored stamp; empty for the device's.
    static inline std::string culture;
    static inline std::string timeZone;

    engine::Text* timerText = nullptr;
    TimeSpan remainingTime{0};
    std::chrono::sys_seconds timeStamp{};

    // The recharge interval: Configs::freeSpinTime minutes as it is when first asked, for the rest of the run.
    static std::chrono::minutes nextFreeTurn();

    // Restarts the countdown now, shows the ready text, gives the wheel one more free spin and stores both.
    void ActivateFreeSpin();

    // "H:MM:SS" of the span: every whole hour, then minutes and seconds.
    static std::string formatRemaining(TimeSpan span);

protected:
    void onCreated() override;
    void onEnabled() override;
    void onUpdate() override;
    void onAppPaused() override;
    void onQuitting() override;
    void remapReferences(const engine::CopyMap& copies) override;

private:
    void countDown();
    void showReadout(const char* text);
    // Starts the countdown now and puts its stamp into the settings, without writing them out.
    void restartCountdown();
    void storeStamp();
    void writeOutSettings(const char* what);
    // Starts the countdown when the wheel's count falls to 0 from above.
    void onFreeSpinsChanged(std::int32_t spins);

    // timeStamp has been read or set: a countdown that never ran has no stamp to store.
    bool stampSet_ = false;
    // The wheel's count as last raised; -1 until the first.
    std::int32_t lastSpins_ = -1;
    engine::Subscriptions subscriptions_;
};

}  // namespace Kestrelo
