#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_dir.h"
#include "theme/coin_rules.h"

namespace theme {
namespace {

using namespace std::chrono_literals;

TEST(CoinRules, ReadsTheFileAndKeepsTheDefaultOfAMissingOrRefusedRule) {
    testsupport::TempDir dir;
    const CoinRules defaults;
    EXPECT_EQ(readCoinRules(dir.path() / "absent.json").bonusRefillTo, defaults.bonusRefillTo);

    struct Case {
        const char* text;
        int refillTo;
        std::chrono::minutes interval;
        int perLevel;
    };
    const Case cases[] = {
        {R"({"bonusRefillTo": 1000, "bonusEveryMinutes": 60, "levelRewardPerLevel": 50})", 1000, 60min, 50},
        {R"({"bonusEveryMinutes": 30})", 2500, 30min, 2},
        // Free coins below none, every no minutes or in fractions would pay from nothing or on every frame.
        {R"({"bonusRefillTo": -5, "bonusEveryMinutes": 0, "levelRewardPerLevel": 2.5})", 2500, 240min, 2},
        {R"({"bonusRefillTo": 99999999999})", 2500, 240min, 2},
        {R"(not json)", 2500, 240min, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto file = dir.path() / "coins.json";
        std::ofstream(file) << c.text;
        const CoinRules rules = readCoinRules(file);
        EXPECT_EQ(rules.bonusRefillTo, c.refillTo);
        EXPECT_EQ(rules.bonusInterval, c.interval);
        EXPECT_EQ(rules.levelRewardPerLevel, c.perLevel);
    }
}

}  // namespace
}  // namespace theme
