// TimerForSpin: recharges free spins over time. While the wheel has no free spin it counts down from
// the moment of the last grant (or from its first run) over nextFreeTurn, shows the time left, and when
// the time is up gives the wheel one free spin. The moment is stored under "TIMER_KEY" when the app is
// paused, so the countdown carries on across launches.
//
// "Now", the culture of the stored text and the time zone are class-wide settings: they default to the
// system clock and the device's culture and zone; tests and the headless game set their own.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <ratio>
#include <string>

#include "engine/scene/component.h"
#include "engine/ui/text.h"

namespace Kestrelo {

class TimerForSpin : public engine::Component {
public:
    // A signed span of 100-nanosecond ticks.
    using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    using Clock = std::function<std::chrono::sys_seconds()>;

    static constexpr const char* TIMER_KEY = "TIMER_KEY";
    // The readout after a grant.
    static constexpr const char* READY_TEXT = "00:00:00";

    // The source of the current moment; the system clock unless set.
    static inline Clock now = [] { return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()); };
    // The culture and the time zone of the stored stamp; empty for the device's.
    static inline std::string culture;
    static inline std::string timeZone;

    engine::Text* timerText = nullptr;
    TimeSpan remainingTime{0};
    std::chrono::sys_seconds timeStamp{};

    // The recharge interval: Configs::freeSpinTime minutes as it is when first asked, for the rest of the run.
    static std::chrono::minutes nextFreeTurn();

    // Restarts the countdown now, shows the ready text and gives the wheel one more free spin.
    void ActivateFreeSpin();

    // "H:MM:SS" of the span's hours, minutes and seconds components.
    static std::string formatRemaining(TimeSpan span);

protected:
    void onEnabled() override;
    void onUpdate() override;
    void onAppPaused() override;
    void remapReferences(const engine::CopyMap& copies) override;

private:
    void countDown();
};

}  // namespace Kestrelo
