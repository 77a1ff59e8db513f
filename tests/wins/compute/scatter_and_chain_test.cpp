/*
 * Checks how calculateAllLinesWins turns a standing grid into scatter win records and linked
 * symbol events. Each test lays symbols on a five-reel machine, evaluates once without spinning,
 * and then reads lineResultData or the recorded events. The first and last rows of every reel are
 * indent rows outside the window, and several grids place symbols there to show that they are left
 * out.
 */
#include <gtest/gtest.h>

#include "core/slot.h"
#include "core/slot_credits.h"
#include "core/slot_reel.h"
#include "core/support/event_recorder.h"
#include "core/support/test_machine.h"
#include "engine/base/log.h"
#include "wins/slot_compute.h"

namespace wins {
namespace {

using core::SetsType;
using core::Slot;

constexpr int SHELL = 0;
constexpr int WILD = 1;
constexpr int BONUS = 2;
constexpr int TOP = 3;
constexpr int MID = 4;
constexpr int BOTTOM = 5;
constexpr int STAR = 6;

// Five reels with a window of rows 1 to rows - 2; a line set of shells, a
// scatter set of bonuses and, after it, a scatter set of stars.
Slot& scatterMachine(engine::Engine& engine, int rows = 5, std::vector<int> bonusPays = {0, 5, 20, 50, 100}) {
    return *testsupport::buildTestMachine(engine, 7, [&](Slot& slot) {
                slot.numberOfReels = 5;
                slot.reelHeight = rows;
                slot.reelIndent = 1;
                slot.lines = {{{1, 1, 1, 1, 1}}};
                // The lines below index symbolInfo directly, so it has to reach the highest
                // symbol, STAR at 6, before they run.
                slot.symbolInfo.resize(7);
                slot.symbolInfo[WILD].isWild = true;
                // The pieces share one link name, which the landed event reports; the position
                // alone tells them apart.
                auto piece = [&](int index, core::LinkPosition position) {
                    slot.symbolInfo[static_cast<std::size_t>(index)].linked = true;
                    slot.symbolInfo[static_cast<std::size_t>(index)].linkName = "boat";
                    slot.symbolInfo[static_cast<std::size_t>(index)].linkPosition = position;
                };
                piece(TOP, core::LinkPosition::Top);
                piece(MID, core::LinkPosition::Mid);
                piece(BOTTOM, core::LinkPosition::Bottom);
                slot.symbolSets = {
                    {SetsType::normal, {SHELL}}, {SetsType::scatter, {BONUS}}, {SetsType::scatter, {STAR}}};
                // A count of n is paid from entry n - 1: two bonuses take 5, four take 50. The
                // flags beside bonusPays are the anticipation flags for the same counts. Shells
                // pay 0 throughout, so the shell line leaves no record among the scatter results.
                slot.setPays = {{{0, 0, 0, 0, 0}}, {bonusPays, {false, true, true, true, true}}, {{0, 7, 7, 7, 7}}};
                slot.symbolSetNames = {"Shells", "Bonus", "Stars"};
            }).slot;
}

SlotCompute& computeOf(Slot& slot) { return *slot.object().getComponent<SlotCompute>(); }

TEST(ScatterPays, CountTheWindowOfEveryReelAndPayByTheBetPerLine) {
    engine::Engine engine;
    Slot& slot = scatterMachine(engine);
    slot.refs.credits->betPerLine = 2;
    // Bonuses in the window of reels 1, 3 and 5 (twice on reel 5); one in an
    // indent row and a wild do not count.
    testsupport::setStandingSymbols(slot, {{BONUS, SHELL, BONUS, SHELL, SHELL},
                                           {SHELL, WILD, SHELL, SHELL, BONUS},
                                           {SHELL, SHELL, SHELL, BONUS, SHELL},
                                           {SHELL, STAR, SHELL, SHELL, SHELL},
                                           {SHELL, BONUS, BONUS, SHELL, SHELL}});
    SlotCompute& compute = computeOf(slot);
    core::SlotWinSpin totals = compute.calculateAllLinesWins();

    // Reel 1 gives one bonus, reel 3 one and reel 5 two. Entry 3 of the table is 50, and 2 per
    // line makes 100. The single star meets a 0 in its own table, so one record remains.
    ASSERT_EQ(compute.lineResultData.size(), 1U);
    const core::SlotWinData& win = *compute.lineResultData[0];
    // A scatter win belongs to no payline, hence -1. setIndex is the place in symbolSets, where
    // the bonuses come second.
    EXPECT_EQ(win.lineNumber, -1);
    EXPECT_EQ(win.setType, SetsType::scatter);
    EXPECT_EQ(win.setIndex, 1);
    EXPECT_EQ(win.matches, 4);
    EXPECT_EQ(win.paid, 100);
    EXPECT_EQ(win.readout, "4 BONUS SCATTER PAYS 100");
    EXPECT_EQ(win.symbols.size(), 4U);
    EXPECT_EQ(totals.totalWonAdjusted, 100);
}

// Four bonuses meet a table of three entries. The bonus set is evaluated before the stars and its
// error ends the scatter pass, so the two stars get no record although their entry 1 is 7.
TEST(ScatterPays, ACountBeyondThePayTableStopsTheLaterScatterSets) {
    engine::CapturingLogSink log;
    engine::ScopedLogSink capture(log);
    engine::Engine engine;
    Slot& slot = scatterMachine(engine, 5, {0, 5, 20});
    testsupport::setStandingSymbols(slot, {{SHELL, BONUS, STAR, SHELL, SHELL},
                                           {SHELL, BONUS, STAR, SHELL, SHELL},
                                           {SHELL, BONUS, SHELL, SHELL, SHELL},
                                           {SHELL, BONUS, SHELL, SHELL, SHELL},
                                           std::vector<int>(5, SHELL)});
    SlotCompute& compute = computeOf(slot);
    compute.calculateAllLinesWins();
    EXPECT_TRUE(compute.lineResultData.empty());
    EXPECT_TRUE(log.contains(engine::LogLevel::error, "You must clamp scatter symbols.  See notification area"));
}

// The bonus lies inside the window and counts as one, but entry 0 of its table is 0.
TEST(ScatterPays, AZeroPayForTheCountMakesNoRecord) {
    engine::Engine engine;
    Slot& slot = scatterMachine(engine);
    std::vector<std::vector<int>> grid(5, std::vector<int>(5, SHELL));
    grid[0][1] = BONUS;
    testsupport::setStandingSymbols(slot, grid);
    SlotCompute& compute = computeOf(slot);
    compute.calculateAllLinesWins();
    EXPECT_TRUE(compute.lineResultData.empty());
}

// name becomes the suffix of the test name, so it must be unique and hold only letters, digits and
// underscores. column needs seven entries, one per row of the machine built with rows = 7.
struct ChainCase {
    const char* name;
    std::vector<int> column;
    int expectedChains;
};

class LinkedChains : public testing::TestWithParam<ChainCase> {};

TEST_P(LinkedChains, CountAWholeChainInsideTheWindow) {
    testsupport::EventRecorder recorder;
    engine::Engine engine;
    Slot& slot = scatterMachine(engine, 7);
    std::vector<std::vector<int>> grid(5, std::vector<int>(7, SHELL));
    grid[2] = GetParam().column;
    testsupport::setStandingSymbols(slot, grid);
    computeOf(slot).calculateAllLinesWins();
    // The column stands on reel key 2, which the event repeats. With 0 chains the list is empty,
    // so no event at all may be recorded.
    std::vector<std::string> expected(static_cast<std::size_t>(GetParam().expectedChains),
                                      "OnLinkedSymbolLanded 2 boat");
    EXPECT_EQ(recorder.starting("OnLinkedSymbolLanded"), expected);
}

// The window is rows 1 to 5. A chain needs a top, at least one mid and a bottom in that order, all
// inside it; row 0 or row 6 cannot supply a piece.
const ChainCase CHAIN_CASES[] = {
    {"top_mid_mid_bottom", {SHELL, TOP, MID, MID, BOTTOM, SHELL, SHELL}, 1},
    {"other_symbols_between_pieces", {SHELL, TOP, SHELL, MID, SHELL, BOTTOM, SHELL}, 1},
    {"top_then_bottom", {SHELL, TOP, BOTTOM, SHELL, SHELL, SHELL, SHELL}, 0},
    {"top_in_the_indent_row", {TOP, MID, BOTTOM, SHELL, SHELL, SHELL, SHELL}, 0},
    {"a_second_chain_cut_by_the_indent", {SHELL, TOP, MID, BOTTOM, TOP, MID, BOTTOM}, 1},
    {"bottom_in_the_indent_row", {SHELL, SHELL, SHELL, TOP, MID, SHELL, BOTTOM}, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, LinkedChains, testing::ValuesIn(CHAIN_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wins
