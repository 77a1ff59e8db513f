#include <gtest/gtest.h>

#include <chrono>

#include "engine/base/recharge.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

TEST(Recharge, CountsDownOneIntervalAndNeverLongerWhenTheClockIsSetBack) {
    const std::chrono::sys_seconds start = std::chrono::sys_days{std::chrono::year{2027} / 1 / 1} + 9h;
    struct Case {
        const char* name;
        std::chrono::seconds nowFromStart;
        std::chrono::seconds remaining;
        bool restarted;
    };
    const Case cases[] = {
        {"at the start", 0s, 4h, false},
        {"a second in", 1s, 4h - 1s, false},
        {"a second before it is due", 4h - 1s, 1s, false},
        {"when due", 4h, 0s, false},
        {"long after", 24h * 400, 0s, false},
        // The clock set back below the start: a full interval from now, not the wait to the old start.
        {"a second before the start", -1s, 4h, true},
        {"years before the start", -24h * 3650, 4h, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::chrono::sys_seconds now = start + c.nowFromStart;
        const Recharge recharge = rechargeAt(start, now, 4h);
        EXPECT_EQ(recharge.remaining, c.remaining);
        EXPECT_EQ(recharge.due(), c.remaining == 0s);
        EXPECT_EQ(recharge.restarted, c.restarted);
        EXPECT_EQ(recharge.start, c.restarted ? now : start);
    }
}

}  // namespace
}  // namespace engine
