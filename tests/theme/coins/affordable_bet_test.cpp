#include <gtest/gtest.h>

#include <vector>

#include "theme/affordable_bet.h"

namespace theme {
namespace {

std::vector<core::BetsWrapper> bets(std::vector<int> values, std::vector<bool> enabled = {}) {
    std::vector<core::BetsWrapper> list;
    for (std::size_t i = 0; i < values.size(); ++i) list.push_back({values[i], enabled.empty() || enabled[i]});
    return list;
}

TEST(HighestAffordableBet, TakesTheLargestStakeTheCreditsCoverAndThenTheMostLines) {
    struct Case {
        const char* name;
        std::vector<core::BetsWrapper> bets;
        int lineCount;
        long long credits;
        int betIndex;  // -1: no bet fits
        int lines;
    };
    const std::vector<int> machine = {1, 2, 5, 10, 25, 50, 100};
    const Case cases[] = {
        {"a few credits: the smallest bet on as many lines", bets(machine), 20, 3, 0, 3},
        // 60 covers 5 x 12 and 10 x 6 alike: the stake on more lines.
        {"equal stakes", bets(machine), 20, 60, 2, 12},
        {"plenty: the largest bet on every line", bets(machine), 20, 1'000'000, 6, 20},
        {"a disabled bet is not offered", bets({1, 2, 5}, {true, true, false}), 10, 40, 1, 10},
        {"below the smallest bet on one line", bets({5, 10}), 20, 4, -1, 0},
        {"no credits", bets(machine), 20, 0, -1, 0},
        {"no bet enabled", bets({1, 2}, {false, false}), 20, 100, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto bet = highestAffordableBet(c.bets, c.lineCount, c.credits);
        ASSERT_EQ(bet.has_value(), c.betIndex >= 0);
        if (!bet) continue;
        EXPECT_EQ(bet->betIndex, c.betIndex);
        EXPECT_EQ(bet->lines, c.lines);
        EXPECT_LE(bet->total(), c.credits);
    }
}

TEST(CoversSmallestBet, AsksForTheSmallestEnabledBetOnTheLinesPlayed) {
    const auto list = bets({5, 1, 10}, {true, false, true});
    EXPECT_TRUE(coversSmallestBet(list, 4, 20));
    EXPECT_FALSE(coversSmallestBet(list, 4, 19));
    EXPECT_TRUE(coversSmallestBet(bets({1}, {false}), 4, 0)) << "a machine with no bet asks nothing";
}

}  // namespace
}  // namespace theme
