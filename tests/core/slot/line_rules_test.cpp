// The line pay rules shared by the live evaluation, the simulator and the exact analysis.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/line_pay.h"

namespace {

using core::SetsWrapper;

constexpr int SEVEN = 1;
constexpr int WILD = 9;

TEST(LineRules, SymbolMatchesSetByMembershipOrAllowedWild) {
    struct Case {
        const char* what;
        SetsWrapper set;
        int symbol;
        bool wild;
        bool matches;
    };
    const std::vector<Case> cases = {
        {"a listed symbol", {.symbols = {SEVEN}}, SEVEN, false, true},
        {"an unlisted plain symbol", {.symbols = {SEVEN}}, 2, false, false},
        {"a wild in a set that allows wilds", {.symbols = {SEVEN}, .allowWilds = true}, WILD, true, true},
        {"a wild in a set that refuses wilds", {.symbols = {SEVEN}, .allowWilds = false}, WILD, true, false},
        {"a listed wild in a set that refuses wilds",
         {.symbols = {SEVEN, WILD}, .allowWilds = false},
         WILD,
         true,
         true},
        {"a wild in a set with no members", {.symbols = {}, .allowWilds = true}, WILD, true, false},
    };
    for (const Case& c : cases) EXPECT_EQ(core::matchesOnLine(c.set, c.symbol, c.wild), c.matches) << c.what;
}

TEST(LineRules, RunPaysItsTableEntryTimesTheBetAndNothingOutsideTheTable) {
    const std::vector<int> pays = {0, 2, 10};
    EXPECT_EQ(core::runPay(pays, 5, 0), 0);
    EXPECT_EQ(core::runPay(pays, 5, 1), 0);
    EXPECT_EQ(core::runPay(pays, 5, 3), 50);
    EXPECT_EQ(core::runPay(pays, 5, 4), 0) << "a run longer than the table pays nothing";
    // The product of a large bet and pay is kept whole, never wrapped to a loss.
    EXPECT_EQ(core::runPay(std::vector<int>{1 << 30}, 8, 1), std::int64_t{1} << 33);
}

TEST(LineRules, OnlyAnAtLeastAsLongRunWithAStrictlyHigherPayReplacesTheChosenSet) {
    struct Case {
        const char* what;
        int matches;
        int pay;
        bool replaces;
    };
    // The set chosen so far: 3 matches paying 5.
    const std::vector<Case> cases = {
        {"longer and higher", 4, 6, true},
        {"as long and higher", 3, 6, true},
        {"as long and equal: the earlier set stays", 3, 5, false},
        {"longer and equal", 5, 5, false},
        {"shorter though far higher", 2, 100, false},
    };
    for (const Case& c : cases) EXPECT_EQ(core::replacesChosenSet(c.matches, c.pay, 3, 5), c.replaces) << c.what;
    // Nothing chosen yet: a set that pays nothing is never chosen.
    EXPECT_FALSE(core::replacesChosenSet(3, 0, 0, 0));
    EXPECT_TRUE(core::replacesChosenSet(1, 1, 0, 0));
}

}  // namespace
