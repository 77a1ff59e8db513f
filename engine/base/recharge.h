// Something that recharges a fixed interval after a stored moment: a free spin, a coin bonus. The moment the
// countdown started is kept by the caller (stored with what it grants); this tells how far the countdown has come.
//
// Only the device's clock says what "now" is, and a player can set it back. A start later than now would make the
// wait longer than one interval and, worse, tempt a caller to count backwards; it is taken as a countdown that
// starts now instead, so the wait is never more than one interval and setting the clock back never brings the
// recharge early. (Setting it forward does: without a trusted clock nothing can tell the two apart.)
//
// WallClock::now is the source of "now" for every such countdown: the system clock unless set, so that tests and
// the headless game can run countdowns on their own clock.
#pragma once

#include <chrono>
#include <functional>

namespace engine {

struct WallClock {
    using Source = std::function<std::chrono::sys_seconds()>;
    // The current moment in whole seconds; the system clock unless set.
    static inline Source now = [] {
        return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    };
    // Puts the system clock back as the source.
    static void useSystemClock();
};

struct Recharge {
    // The countdown's start: the stored one, or now when the stored one lay in the future.
    std::chrono::sys_seconds start;
    // Time left until the recharge, 0 once it is due.
    std::chrono::seconds remaining;
    // The stored start lay in the future (the clock was set back) and the countdown starts again now: the caller
    // stores the new start.
    bool restarted = false;

    bool due() const { return remaining <= std::chrono::seconds{0}; }
};

// How far a countdown of the interval that started at start has come at now.
Recharge rechargeAt(std::chrono::sys_seconds start, std::chrono::sys_seconds now, std::chrono::seconds interval);

}  // namespace engine
