#include "engine/base/recharge.h"

namespace engine {

using namespace std::chrono_literals;

void WallClock::useSystemClock() {
    now = [] { return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()); };
}

Recharge rechargeAt(std::chrono::sys_seconds start, std::chrono::sys_seconds now, std::chrono::seconds interval) {
    // Whole seconds between two moments fit 64 bits for any date a stamp can hold.
    std::chrono::seconds elapsed = now - start;
    if (elapsed < 0s) return {now, interval, true};
    if (elapsed >= interval) return {start, 0s, false};
    return {start, interval - elapsed, false};
}

}  // namespace engine
