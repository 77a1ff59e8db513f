/*
 * Puts five chosen symbols on a one-row, five-reel machine and checks what SlotCompute pays for
 * them, first for a single payline through a table of cases, then for a whole spin with bets,
 * handlers and limits. lineMachine builds the slot from a list of sets, and columns turns a line
 * into the grid that setStandingSymbols takes. The symbols are set before a calculation runs. Its
 * outcome is read from the return value and from the wins left in lineResultData.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/slot.h"
#include "core/slot_credits.h"
#include "core/support/test_machine.h"
#include "engine/base/log.h"
#include "wins/slot_compute.h"

namespace wins {
namespace {

using core::SetsType;
using core::Slot;

// Symbols of the line tests.
constexpr int SEVEN = 0;
constexpr int BAR = 1;
constexpr int CHERRY = 2;
constexpr int WILD = 3;
constexpr int BONUS = 4;

struct Set {
    std::vector<int> symbols;
    // Entry n - 1 is the pay for n matches: with PAYS, three matches pay 50 and five pay 200.
    std::vector<int> pays;
    // Lets a wild stand in for the set's symbols. A set that lists the wild itself matches it even
    // when this is false.
    bool allowWilds = true;
    SetsType type = SetsType::normal;
};

struct LineCase {
    const char* name;
    std::vector<int> line;
    std::vector<Set> sets;
    int expectedPay;
    // Checked only when expectedPay is not 0, as is expectedSet: a line without a win leaves no
    // result to compare.
    int expectedMatches;
    int expectedSet;
};

// Five reels of one row, one payline through it; the test supplies the sets.
Slot& lineMachine(engine::Engine& engine, const std::vector<Set>& sets) {
    return *testsupport::buildTestMachine(engine, 5, [&](Slot& slot) {
                slot.numberOfReels = 5;
                slot.reelHeight = 1;
                slot.reelIndent = 0;
                slot.lines = {{{0, 0, 0, 0, 0}}};
                slot.symbolInfo.resize(5);
                slot.symbolInfo[WILD].isWild = true;
                for (std::size_t i = 0; i < sets.size(); ++i) {
                    // The three lists are parallel: entry i of each belongs to the same set, and a
                    // win's setIndex is that i.
                    slot.symbolSets.push_back({sets[i].type, sets[i].symbols, 0, sets[i].allowWilds});
                    slot.setPays.push_back({sets[i].pays});
                    slot.symbolSetNames.push_back("Set" + std::to_string(i));
                }
            }).slot;
}

std::vector<std::vector<int>> columns(const std::vector<int>& line) {
    std::vector<std::vector<int>> grid;
    for (int symbol : line) grid.push_back({symbol});
    return grid;
}

const std::vector<int> PAYS = {0, 0, 50, 100, 200};

// clang-format off
const LineCase LINE_CASES[] = {
    {"a gap ends the run", {SEVEN, SEVEN, SEVEN, BAR, SEVEN}, {{{SEVEN}, PAYS}}, 50, 3, 0},
    {"wilds at the start continue the set", {WILD, WILD, SEVEN, SEVEN, CHERRY}, {{{SEVEN}, PAYS}}, 100, 4, 0},
    {"a set without wilds stops at a wild", {WILD, WILD, SEVEN, SEVEN, CHERRY}, {{{SEVEN}, PAYS, false}}, 0, 0, 0},
    {"a set listing the wild matches it anyway", {WILD, SEVEN, SEVEN, BAR, BAR}, {{{SEVEN, WILD}, PAYS, false}}, 50, 3, 0},
    {"an empty set matches nothing, not even wilds", {WILD, WILD, WILD, WILD, WILD}, {{{}, PAYS}}, 0, 0, 0},
    {"a run paying zero is no win", {SEVEN, SEVEN, BAR, BAR, BAR}, {{{SEVEN}, PAYS}}, 0, 0, 0},
    {"only wilds count their full length", {WILD, WILD, WILD, WILD, WILD}, {{{SEVEN}, PAYS}}, 200, 5, 0},
    {"a longer run is chosen only when it pays more", {SEVEN, SEVEN, BAR, CHERRY, CHERRY},
     {{{SEVEN, BAR}, {0, 0, 5}}, {{SEVEN}, {0, 100}}}, 5, 3, 0},
    {"in the other order the short run's higher pay wins", {SEVEN, SEVEN, BAR, CHERRY, CHERRY},
     {{{SEVEN}, {0, 100}}, {{SEVEN, BAR}, {0, 0, 5}}}, 100, 2, 0},
    {"equal runs and pays keep the earlier set", {BAR, BAR, BAR, CHERRY, CHERRY},
     {{{BAR}, PAYS}, {{BAR, CHERRY}, {0, 0, 50, 50, 50}}}, 50, 3, 0},
    {"a scatter set on the line pays no line win", {BONUS, BONUS, BONUS, BONUS, BONUS},
     {{{BONUS}, PAYS, true, SetsType::scatter}}, 0, 0, 0},
    {"a longer unchosen run does not raise the bar", {SEVEN, SEVEN, SEVEN, BAR, CHERRY},
     {{{SEVEN, BAR}, {0, 0, 0, 0}}, {{SEVEN}, {0, 0, 30}}}, 30, 3, 1},
};
// clang-format on

class LinePay : public testing::TestWithParam<LineCase> {};

// The table fixes the choice between sets. For two sevens and a bar, a three-match set paying 5
// that comes first is kept against a two-match set paying 100; in the other order the 100 is kept.
// So a later set does not take over with a shorter run, nor with a longer one that pays less. A
// run paying 0 is not chosen and does not block a later, shorter run that pays.
TEST_P(LinePay, ChoosesTheSetThatDecidesThePay) {
    const LineCase& c = GetParam();
    engine::Engine engine;
    Slot& slot = lineMachine(engine, c.sets);
    testsupport::setStandingSymbols(slot, columns(c.line));
    auto& compute = *slot.object().getComponent<SlotCompute>();

    int pay = compute.calculatePayForLine(0);
    EXPECT_EQ(pay, c.expectedPay);
    if (c.expectedPay == 0) {
        EXPECT_TRUE(compute.lineResultData.empty());
        return;
    }
    ASSERT_EQ(compute.lineResultData.size(), 1U);
    const core::SlotWinData& win = *compute.lineResultData[0];
    EXPECT_EQ(win.matches, c.expectedMatches);
    EXPECT_EQ(win.setIndex, c.expectedSet);
    EXPECT_EQ(win.symbols.size(), static_cast<std::size_t>(c.expectedMatches));
    EXPECT_EQ(win.lineNumber, 0);
}

// GoogleTest accepts letters, digits and underscores in these names, so "a gap ends the run"
// becomes a_gap_ends_the_run. Two case names must still differ after the replacement.
INSTANTIATE_TEST_SUITE_P(Cases, LinePay, testing::ValuesIn(LINE_CASES), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name) {
        // isalnum is undefined for a negative char, hence the cast.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return name;
});

TEST(LineWins, ReadoutsPaysAndTotalsFollowTheBetAndTheHandlers) {
    engine::Engine engine;
    Slot& slot = lineMachine(engine, {{{SEVEN}, PAYS}});
    slot.symbolSetNames[0] = "Sevens";
    slot.refs.credits->betPerLine = 2;
    slot.refs.credits->linesPlayed = 1;
    testsupport::setStandingSymbols(slot, columns({SEVEN, SEVEN, SEVEN, BAR, BAR}));
    auto& compute = *slot.object().getComponent<SlotCompute>();

    // The handler doubles paid, which is 50 times the bet of 2, from 100 to 200. totalWon keeps
    // the amount before handlers, totalWonAdjusted the one after.
    auto doubler = Slot::OnLineWinComputed.add([](core::SlotWinData* win) { win->setPaid(win->paid * 2); });
    core::SlotWinSpin totals = compute.calculateAllLinesWins();
    // The event is static, so a handler left in place would also double the second calculation
    // below and the wins of later tests.
    Slot::OnLineWinComputed.remove(doubler);

    EXPECT_EQ(totals.totalWon, 100);
    EXPECT_EQ(totals.totalWonAdjusted, 200);
    EXPECT_EQ(compute.lineResultData[0]->readout, "3 Sevens pays 200");

    totals = compute.calculateAllLinesWins();
    EXPECT_EQ(totals.totalWonAdjusted, 100);
    EXPECT_EQ(compute.lineResultData[0]->readout, "3 SEVENS ON LINE 1 PAYS 100");
}

TEST(LineWins, NoLinesOrTooManyPlayedAreReportedAndPayNothing) {
    engine::CapturingLogSink log;
    engine::ScopedLogSink capture(log);
    engine::Engine engine;
    Slot& slot = lineMachine(engine, {{{SEVEN}, PAYS}});
    testsupport::setStandingSymbols(slot, columns({SEVEN, SEVEN, SEVEN, SEVEN, SEVEN}));
    auto& compute = *slot.object().getComponent<SlotCompute>();

    // One line is defined, so playing two is refused with the message about defining a payline.
    slot.refs.credits->linesPlayed = 2;
    EXPECT_EQ(compute.calculateAllLinesWins().totalWonAdjusted, 0);
    EXPECT_TRUE(log.contains(engine::LogLevel::error, "You must define at least 1 payline"));

    slot.refs.credits->linesPlayed = 0;
    EXPECT_EQ(compute.calculateAllLinesWins().totalWonAdjusted, 0);
    EXPECT_TRUE(compute.lineResultData.empty());

    slot.symbolSets.clear();
    slot.refs.credits->linesPlayed = 1;
    log.clear();
    EXPECT_EQ(compute.calculateAllLinesWins().totalWonAdjusted, 0);
    EXPECT_TRUE(log.contains(engine::LogLevel::error, "you must have at least one symbol set"));
}

TEST(LineWins, PaysAndTotalsPastTheLargestIntAreHeldThere) {
    constexpr int MAX = std::numeric_limits<int>::max();
    engine::Engine engine;
    // Two lines through the one row, each paying the largest int for five sevens.
    Slot& slot = lineMachine(engine, {{{SEVEN}, {0, 0, 0, 0, MAX}}});
    slot.lines.push_back(slot.lines[0]);
    // Twice the largest int is out of range for each line, and so is the sum of the two lines, so
    // both the line's pay and the totals have to be held.
    slot.refs.credits->betPerLine = 2;
    slot.refs.credits->linesPlayed = 2;
    testsupport::setStandingSymbols(slot, columns({SEVEN, SEVEN, SEVEN, SEVEN, SEVEN}));
    auto& compute = *slot.object().getComponent<SlotCompute>();
    core::SlotWinSpin totals = compute.calculateAllLinesWins();
    ASSERT_EQ(compute.lineResultData.size(), 2U);
    EXPECT_EQ(compute.lineResultData[0]->paid, MAX);
    EXPECT_EQ(totals.totalWon, MAX);
    EXPECT_EQ(totals.totalWonAdjusted, MAX);
}

}  // namespace
}  // namespace wins
