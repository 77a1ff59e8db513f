/*
 * Runs the SlotComputeEditor component on small machines whose results can be worked out by hand.
 * A test builds a configuration, has editorMachine attach the editor to a slot, sets the bet and
 * lines, and then either calls calculateReturnForEditor or drives single steps such as
 * generateSymbolsEditor and addResultCount. The checks read the editor's public fields afterwards:
 * the tally rows, the totals and the statistics. Tests with random draws seed the shared generator
 * after building the machine, and those that need one certain grid give all weight to one symbol.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/random/crafted_outputs.h"
#include "core/rng_manager.h"
#include "engine/base/log.h"
#include "wins/simulator/simulator_machines.h"

namespace wins {
namespace {

using core::SetsType;
using testsupport::addSet;
using testsupport::editorMachine;
using testsupport::smallConfig;

// The rows of the tally in their order: "name:matches occurrences winTotal net".
std::vector<std::string> rowsOf(const SlotComputeEditor& editor) {
    // Each row becomes one line of text, so a single comparison covers keys, counts, totals, net
    // and order. The order matters because the rows are expected sorted.
    std::vector<std::string> out;
    for (const auto& [key, row] : editor.resultCounts) {
        out.push_back(key + " " + std::to_string(row.occurenceCount) + " " + std::to_string(row.winTotal) + " " +
                      std::to_string(row.net));
    }
    return out;
}

// Three reels of one row on one line, every draw the only symbol with weight: symbol 0.
core::SlotConfig allOneSymbol(int symbols) {
    core::SlotConfig config = smallConfig(symbols, 3, 1, {{0, 0, 0}});
    // With every later weight at 0 the grid is the same on each spin, so the expected totals are
    // exact and need no seed.
    std::fill(config.symbolFrequencies.begin() + 1, config.symbolFrequencies.end(), 0);
    return config;
}

// The engine belongs to the fixture because the slot and editor pointers a test receives refer to
// objects built in it. Each test gets a fresh engine.
struct EditorTest : testing::Test {
    engine::Engine engine;
};

TEST_F(EditorTest, ThreeSetsPayingOnOneLineAreTalliedThreeTimesAndPaidOnce) {
    // A line of wilds matches every set that allows wilds; the highest pay wins the line.
    core::SlotConfig config = allOneSymbol(4);
    config.symbolInfo[0].isWild = true;
    // Pays are listed by number of matches starting at one, so {0, 0, 10} pays 10 for three
    // symbols and nothing for fewer.
    addSet(config, "Shells", {1}, {0, 0, 10});
    addSet(config, "Crabs", {2}, {0, 0, 30});
    addSet(config, "Anchors", {3}, {0, 0, 20});
    auto [slot, editor] = editorMachine(engine, config);
    editor->linesPlayedEditor = 1;

    EXPECT_EQ(editor->calculateReturnForEditor(4), 4 * 30);
    EXPECT_EQ(editor->totalbet, 4);
    // Each of the four spins counts in all three rows, so the win totals add up to 240 while only
    // 4 * 30 = 120 is paid. Net is the pay over a bet of 1, minus 1: 30 gives 29.
    EXPECT_EQ(rowsOf(*editor), (std::vector<std::string>{"Crabs:3 4 120 29", "Anchors:3 4 80 19", "Shells:3 4 40 9"}));
    EXPECT_FALSE(editor->resultCounts.contains("Loss:0"));
}

TEST_F(EditorTest, ASpinWithoutAWinIsOneLossWhateverTheLinesPlayed) {
    core::SlotConfig config = smallConfig(2, 3, 3, {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {0, 1, 2}, {2, 1, 0}});
    // Three matches pay 0, so even a full line of symbol 0 is no win and must not leave a row of
    // its own. The result then holds for whatever is drawn.
    addSet(config, "Shells", {0}, {0, 0, 0});
    auto [slot, editor] = editorMachine(engine, config);
    editor->linesPlayedEditor = 5;

    EXPECT_EQ(editor->calculateReturnForEditor(7), 0);
    ASSERT_EQ(editor->resultCounts.size(), 1U);
    const ResultCount* loss = editor->resultCounts.find("Loss:0");
    ASSERT_NE(loss, nullptr);
    EXPECT_EQ(loss->name, "Loss");
    EXPECT_EQ(loss->occurenceCount, 7);
    EXPECT_EQ(loss->net, -1);
    EXPECT_EQ(loss->matches, 0);
    EXPECT_EQ(loss->winTotal, 0);
    // Per played line: 7 losses over 7 spins of 5 lines.
    EXPECT_FLOAT_EQ(loss->probability, 7.0F / 35.0F);
    // The bet counts every played line, 7 * 5 = 35, although a lost spin is counted once.
    EXPECT_EQ(editor->totalbet, 35);
}

TEST_F(EditorTest, AScatterSetOnAPlayedLineIsPaidAsALineAndAsAScatter) {
    core::SlotConfig config = allOneSymbol(2);
    addSet(config, "Bonus", {0}, {0, 0, 5}, SetsType::scatter, false);
    auto [slot, editor] = editorMachine(engine, config);
    editor->linesPlayedEditor = 1;

    EXPECT_EQ(editor->calculateReturnForEditor(3), 3 * 10);
    // Both payments go to the same key: 3 spins with two wins of 5 make 6 occurrences and 30
    // credits, and net is 5 / 1 - 1 = 4.
    EXPECT_EQ(rowsOf(*editor), (std::vector<std::string>{"Bonus:3 6 30 4"}));
}

TEST_F(EditorTest, NetIsThePayInBetsPerLineRoundedDownMinusOne) {
    core::SlotConfig config = allOneSymbol(2);
    config.betsPerLine = {{1, true}, {2, true}};
    addSet(config, "Shells", {0}, {0, 0, 3});
    auto [slot, editor] = editorMachine(engine, config);
    // The value is an index into betsPerLine, so 1 selects the bet of 2 credits.
    editor->betPerLineEditor = 1;
    editor->linesPlayedEditor = 1;

    // 5 credits at 2 a line: 5 / 2 = 2, minus 1.
    editor->addResultCount("Sevens", 5, 3);
    EXPECT_EQ(editor->resultCounts.find("Sevens:3")->net, 1);

    // Each spin pays 3 times the bet of 2, which is 6, and net is 6 / 2 - 1 = 2. The Sevens row
    // added by hand is gone from the rows below because a run clears the tally first.
    EXPECT_EQ(editor->calculateReturnForEditor(2), 2 * 6);
    EXPECT_EQ(rowsOf(*editor), (std::vector<std::string>{"Shells:3 2 12 2"}));
}

TEST_F(EditorTest, RowsAreSortedByWinTotalWithTiesInTheirFirstOrder) {
    auto [slot, editor] = editorMachine(engine, allOneSymbol(2));
    editor->addResultCount("Crabs", 120, 3);
    editor->addResultCount("Pearls", 300, 4);
    // Two entries of 60 make Anchors tie with Crabs at 120. Crabs was added first and must stay
    // ahead, which an unstable sort would not guarantee. The sorting is done by doneCalculating,
    // not while rows are added.
    editor->addResultCount("Anchors", 60, 3);
    editor->addResultCount("Anchors", 60, 3);
    editor->addResultCount("Shells", 40, 5);
    editor->doneCalculating();
    std::vector<std::string> keys = editor->resultCounts.keys();
    EXPECT_EQ(keys, (std::vector<std::string>{"Pearls:4", "Crabs:3", "Anchors:3", "Shells:5"}));
    EXPECT_EQ(editor->resultCounts.find("Anchors:3")->occurenceCount, 2);
}

TEST_F(EditorTest, CapsHoldInEveryColumnAndInTheWholeGrid) {
    // Symbol 1 at most once per reel; symbol 2 once per reel and three times in all; both drawn often.
    core::SlotConfig config = smallConfig(3, 5, 4, {{0, 0, 0, 0, 0}});
    // Symbols 1 and 2 hold 40 of the 41 weight, so nearly every draw asks for a capped symbol. The
    // cap per reel alone would allow five of symbol 2 over the five reels, so the total cap of 3
    // has real work to do.
    config.symbolFrequencies = {1, 20, 20};
    config.symbolInfo[1].clampPerReel = 1;
    config.symbolInfo[2].clampPerReel = 1;
    config.symbolInfo[2].clampTotal = 3;
    addSet(config, "Shells", {0}, {0, 0, 1, 2, 3});
    auto [slot, editor] = editorMachine(engine, config);
    core::RNGManager::seed(11);
    bool totalCapReached = false;
    for (int spin = 0; spin < 200; ++spin) {
        editor->generateSymbolsEditor();
        ASSERT_EQ(editor->symbolsResult.size(), 5U);
        for (int reel = 0; reel < 5; ++reel) {
            ASSERT_EQ(editor->symbolsResult[static_cast<std::size_t>(reel)].size(), 4U);
            EXPECT_LE(editor->getSymbolCountCurrentlyOnReel(reel, 1), 1);
            EXPECT_LE(editor->getSymbolCountCurrentlyOnReel(reel, 2), 1);
        }
        EXPECT_LE(editor->getSymbolCountCurrentlyTotal(2), 3);
        totalCapReached = totalCapReached || editor->getSymbolCountCurrentlyTotal(2) == 3;
    }
    // Without a grid that reaches the cap, the upper limits above could hold simply because symbol
    // 2 came too seldom.
    EXPECT_TRUE(totalCapReached);
}

TEST_F(EditorTest, ChainsEnterOnlyAsLoneBottomPiecesAndInactiveSymbolsNever) {
    core::SlotConfig config = smallConfig(5, 3, 3, {{0, 0, 0}});
    config.symbolInfo[1].active = false;
    config.symbolInfo[2] = {{}, true, 3, "chain", true, core::LinkPosition::Bottom};
    config.symbolInfo[3] = {{}, true, 4, "chain", true, core::LinkPosition::Mid};
    config.symbolInfo[4] = {{}, true, 0, "chain", true, core::LinkPosition::Top};
    addSet(config, "Shells", {0}, {0, 0, 1});
    auto [slot, editor] = editorMachine(engine, config);
    core::RNGManager::seed(3);
    int bottoms = 0;
    for (int spin = 0; spin < 100; ++spin) {
        editor->generateSymbolsEditor();
        for (int reel = 0; reel < 3; ++reel) {
            // Symbol 1 is inactive, and 3 and 4 are the middle and top pieces of a chain; all have
            // weight 1, so only the drawing rules keep them out.
            for (int symbol : {1, 3, 4}) EXPECT_EQ(editor->getSymbolCountCurrentlyOnReel(reel, symbol), 0);
        }
        bottoms += editor->getSymbolCountCurrentlyTotal(2);
    }
    // The bottom piece must still turn up, or a draw that refused every chain symbol would pass as
    // well.
    EXPECT_GT(bottoms, 0);
}

TEST_F(EditorTest, ADrawAboveTheTotalLogsWtfAndDrawsAgain) {
    core::SlotConfig config = smallConfig(2, 1, 1, {{0}});
    // The crafted outputs are placed in the shared Mersenne Twister, so the slot has to draw from
    // that source.
    config.activeRNG = core::pRNGs::RngMersenneTwister;
    config.symbolFrequencies = {1, 3};
    addSet(config, "Shells", {0}, {1});
    auto [slot, editor] = editorMachine(engine, config);
    // The largest output scales to total + 1; the next one, 0, to point 1: symbol 0.
    core::RNGManager::rng() = testsupport::withNextOutputs({0xFFFFFFFFU, 0U});
    engine::CapturingLogSink log;
    engine::ScopedLogSink capture(log);
    EXPECT_EQ(editor->getSymbol(0), 0);
    EXPECT_TRUE(log.contains(engine::LogLevel::info, "wtf"));

    // The run's draw does the same.
    core::RNGManager::rng() = testsupport::withNextOutputs({0xFFFFFFFFU, 0U});
    // getSymbol has used up both crafted outputs, so the pair is set again before the run.
    log.clear();
    editor->linesPlayedEditor = 1;
    // After the second draw the only cell holds symbol 0, which pays 1 on the line of one reel.
    EXPECT_EQ(editor->calculateReturnForEditor(1), 1);
    EXPECT_TRUE(log.contains(engine::LogLevel::info, "wtf"));
}

TEST_F(EditorTest, AScatterCountBeyondThePayTableStopsTheRunWithTheClampMessage) {
    // Nine uncapped scatter symbols fit in the window; the pay table covers three.
    core::SlotConfig config = smallConfig(2, 3, 3, {{1, 1, 1}});
    // At even weights four or more of the nine cells hold symbol 0 in 382 of 512 grids, about
    // three spins in four, so the run ends long before 100000 spins.
    config.symbolFrequencies = {1, 1};
    addSet(config, "Pearls", {0}, {0, 1, 2}, SetsType::scatter, false);
    auto [slot, editor] = editorMachine(engine, config);
    editor->linesPlayedEditor = 1;
    core::RNGManager::seed(5);
    engine::CapturingLogSink log;
    engine::ScopedLogSink capture(log);
    editor->calculateReturnForEditor(100000);
    EXPECT_TRUE(log.contains(engine::LogLevel::error, core::SlotErrors::CLAMP_SCATTER));
    EXPECT_GT(editor->itterationsCount, 0);
    EXPECT_LT(editor->itterationsCount, 100000);
    // After an early stop itterations is cut down to the spins made, while timeToComputeIterations
    // keeps the number asked for.
    EXPECT_EQ(editor->itterations, editor->itterationsCount);
    EXPECT_EQ(editor->timeToComputeIterations, 100000);
}

TEST_F(EditorTest, ARunFillsTheFieldsAndTheStatisticsOfItsRows) {
    core::SlotConfig config = smallConfig(2, 3, 1, {{0, 0, 0}});
    addSet(config, "Shells", {0}, {0, 2, 8});
    auto [slot, editor] = editorMachine(engine, config);
    editor->linesPlayedEditor = 1;
    core::RNGManager::seed(9);
    int won = editor->calculateReturnForEditor(1000);

    EXPECT_EQ(editor->itterationsCount, 1000);
    EXPECT_EQ(editor->timeToComputeIterations, 1000);
    // Progress is taken from the index of the last spin, 999, so a finished run stays just short
    // of 1.
    EXPECT_FLOAT_EQ(editor->progress, 999.0F / 1000.0F);
    EXPECT_GE(editor->estimatedTimeToCompute, 0.0F);
    EXPECT_EQ(editor->totalwon, won);
    EXPECT_EQ(editor->totalbet, 1000);
    ASSERT_EQ(editor->symbolsResult.size(), 3U);

    // netPayi adds occurrences times net; every row's deviation is taken from the same mean.
    float netPayi = 0;
    int occurrences = 0;
    for (const auto& [key, row] : editor->resultCounts) {
        netPayi += static_cast<float>(row.occurenceCount * row.net);
        occurrences += row.occurenceCount;
    }
    // One line and one set give each spin exactly one row, a win or a loss, so the occurrences add
    // up to the spins.
    EXPECT_EQ(occurrences, 1000);
    EXPECT_FLOAT_EQ(editor->netPayi, netPayi);
    float variance = 0;
    for (const auto& [key, row] : editor->resultCounts) {
        EXPECT_FLOAT_EQ(row.EV, netPayi / 1000.0F);
        EXPECT_FLOAT_EQ(row.AD, static_cast<float>(row.net) - row.EV);
        // The squared deviation is weighted by the row's probability, so that the sum over the
        // rows is the variance checked below.
        EXPECT_FLOAT_EQ(row.CxF, row.probability * row.AD * row.AD);
        variance += row.CxF;
    }
    EXPECT_FLOAT_EQ(editor->variance, variance);
    EXPECT_FLOAT_EQ(editor->standardDeviation, std::sqrt(variance));
    EXPECT_FLOAT_EQ(editor->volitility, std::sqrt(variance) * 1.65F);

    // The next run starts from nothing.
    editor->calculateReturnForEditor(0);
    // A run of zero spins still clears what the last one left, and does so without dividing by its
    // spin count in a way that adds a row.
    EXPECT_TRUE(editor->resultCounts.empty());
    EXPECT_EQ(editor->totalwon, 0);
}

}  // namespace
}  // namespace wins
