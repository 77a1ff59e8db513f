#include "returns/exact/exact_analysis.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/machine_file.h"
#include "returns/simulator/simulation_runner.h"
#include "returns/simulator/simulation_summary.h"
#include "returns/simulator/spin_simulator.h"
#include "wins/simulator/simulator_machines.h"

namespace {

using testsupport::addSet;
using testsupport::smallConfig;

struct HandRow {
    std::string name;
    int matches;
    double probability;
};

struct HandMachine {
    const char* label;
    core::SlotConfig config;
    double meanWin;
    double meanSquareWin;
    double hitProbability;
    std::vector<HandRow> rows;
};

// Three reels of one row: A of weight 3 and B of weight 1 on one line.
core::SlotConfig twoSymbols() {
    core::SlotConfig config = smallConfig(2, 3, 1, {{0, 0, 0}});
    config.symbolFrequencies = {3, 1};
    addSet(config, "A", {0}, {0, 0, 10});
    addSet(config, "B", {1}, {0, 0, 20});
    return config;
}

// Three reels of one row, A and S of weight 1; S is a scatter set, paid on the line as well.
core::SlotConfig lineAndScatter() {
    core::SlotConfig config = smallConfig(2, 3, 1, {{0, 0, 0}});
    addSet(config, "S", {1}, {1, 2, 5}, core::SetsType::scatter, false);
    return config;
}

// Two reels of one row: A may land once in the grid; a second A pays nothing (beyond its table).
core::SlotConfig totalCap() {
    core::SlotConfig config = smallConfig(2, 2, 1, {{0, 0}});
    config.symbolInfo[0].clampPerReel = 1;
    config.symbolInfo[0].clampTotal = 1;
    addSet(config, "A", {0}, {3});
    addSet(config, "B", {1}, {0, 4});
    return config;
}

// Two reels of two rows, W and A of weight 1, W at most once a reel: a column is WA 1/2, AW 1/4, AA 1/4. The top line
// pays on WW with 1/4, the bottom one with 1/16, and never both: a column holds one W.
core::SlotConfig reelCap() {
    core::SlotConfig config = smallConfig(2, 2, 2, {{0, 0}, {1, 1}});
    config.symbolInfo[0].clampPerReel = 1;
    addSet(config, "W", {0}, {0, 5});
    return config;
}

// Two reels of one row, A and B of weight 1, and the same line played twice: both pay together or not at all, so the
// spin's square holds the lines' product twice.
core::SlotConfig sameLineTwice() {
    core::SlotConfig config = smallConfig(2, 2, 1, {{0, 0}, {0, 0}});
    addSet(config, "A", {0}, {0, 3});
    return config;
}

// Seven reels of one row, a pearl and a shell of weight 1, bets of 1 and 2, and `lines` lines along the row; the
// pearls are the jackpot's scatter set, paying 10, 50 and 200 for 5, 6 and 7.
core::SlotConfig pearls(int lines) {
    core::SlotConfig config =
        smallConfig(2, 7, 1, std::vector<std::vector<int>>(static_cast<std::size_t>(lines), std::vector<int>(7, 0)));
    config.betsPerLine = {{1, true}, {2, true}};
    addSet(config, "Jackpot", {0}, {0, 0, 0, 0, 10, 50, 200}, core::SetsType::scatter, false);
    return config;
}

std::vector<HandMachine> handMachines() {
    return {
        // AAA 27/64 pays 10, BBB 1/64 pays 20.
        {"two symbols",
         twoSymbols(),
         290.0 / 64,
         3100.0 / 64,
         28.0 / 64,
         {{"A", 3, 27.0 / 64}, {"B", 3, 1.0 / 64}, {"Loss", 0, 36.0 / 64}}},
        // Scatter counts 1, 2, 3 with 3/8, 3/8, 1/8; line runs of S 1, 2, 3 with 1/4, 1/8, 1/8.
        {"line and scatter",
         lineAndScatter(),
         23.0 / 8,
         135.0 / 8,
         7.0 / 8,
         {{"S", 1, 5.0 / 8}, {"S", 2, 4.0 / 8}, {"S", 3, 2.0 / 8}, {"Loss", 0, 1.0 / 8}}},
        // AB 1/2 pays 3, BB 1/4 pays 4, BA 1/4 nothing: the second reel cannot take a second A.
        {"total cap", totalCap(), 2.5, 8.5, 0.75, {{"A", 1, 0.5}, {"B", 2, 0.25}, {"Loss", 0, 0.25}}},
        {"reel cap", reelCap(), 25.0 / 16, 125.0 / 16, 5.0 / 16, {{"W", 2, 5.0 / 32}, {"Loss", 0, 11.0 / 32}}},
        // AA 1/4 pays 3 on each line.
        {"same line twice", sameLineTwice(), 1.5, 9.0, 0.25, {{"A", 2, 0.25}, {"Loss", 0, 3.0 / 8}}},
    };
}

const wins::ExactRow* findRow(const wins::ExactAnalysis& exact, const std::string& name, int matches) {
    for (const wins::ExactRow& row : exact.rows) {
        if (row.name == name && row.matches == matches) return &row;
    }
    return nullptr;
}

TEST(ExactAnalysis, SmallMachinesGiveTheirHandValues) {
    for (const HandMachine& machine : handMachines()) {
        SCOPED_TRACE(machine.label);
        auto exact = wins::analyseExactly(machine.config, 0, static_cast<int>(machine.config.lines.size()));
        ASSERT_TRUE(exact.ok()) << exact.error().message;
        EXPECT_NEAR(exact.value().meanWin, machine.meanWin, 1e-12);
        EXPECT_NEAR(exact.value().meanSquareWin, machine.meanSquareWin, 1e-12);
        EXPECT_NEAR(exact.value().hitProbability, machine.hitProbability, 1e-12);
        EXPECT_NEAR(exact.value().returnPercent,
                    100 * machine.meanWin / static_cast<double>(machine.config.lines.size()), 1e-9);
        ASSERT_EQ(exact.value().rows.size(), machine.rows.size());
        for (const HandRow& hand : machine.rows) {
            const wins::ExactRow* row = findRow(exact.value(), hand.name, hand.matches);
            ASSERT_NE(row, nullptr) << hand.name << ":" << hand.matches;
            EXPECT_NEAR(row->probability, hand.probability, 1e-12) << hand.name << ":" << hand.matches;
        }
    }
}

// The exact figures against a seeded run of the simulator on four threads: the return inside its 95 % interval, the
// hit frequency and every row within four standard errors of their counts, the spin's deviation within 4 %.
void expectInsideSimulation(const core::SlotConfig& config, std::uint64_t spins) {
    auto lines = static_cast<int>(config.lines.size());
    auto exact = wins::analyseExactly(config, 0, lines);
    ASSERT_TRUE(exact.ok()) << exact.error().message;
    auto simulator = wins::SpinSimulator::create(config, 0, lines);
    ASSERT_TRUE(simulator.ok());
    wins::SimulationRequest request;
    request.seed = 11;
    request.spins = spins;
    request.threads = 4;
    wins::SimulationSummary summary =
        wins::summarize(simulator.value(), wins::runSimulation(simulator.value(), request).tally);
    ASSERT_TRUE(summary.hasConfidenceInterval);
    EXPECT_GE(exact.value().returnPercent, summary.confidenceLowPercent);
    EXPECT_LE(exact.value().returnPercent, summary.confidenceHighPercent);
    auto count = static_cast<double>(spins);
    double hit = exact.value().hitProbability;
    EXPECT_NEAR(summary.hitFrequencyPercent, 100 * hit, 100 * 4 * std::sqrt(hit * (1 - hit) / count) + 1e-9);
    EXPECT_NEAR(summary.spinStandardDeviation, exact.value().spinStandardDeviation,
                0.04 * exact.value().spinStandardDeviation + 1e-9);
    EXPECT_EQ(summary.jackpots, exact.value().jackpots);
    if (summary.jackpots.inPlay) {
        ASSERT_TRUE(summary.hasConfidenceIntervalWithJackpots);
        EXPECT_GE(exact.value().returnWithJackpotsPercent, summary.confidenceWithJackpotsLowPercent);
        EXPECT_LE(exact.value().returnWithJackpotsPercent, summary.confidenceWithJackpotsHighPercent);
    }
    for (const wins::ExactRow& row : exact.value().rows) {
        double expected = row.probability * lines * count;
        double counted = 0;
        for (const wins::SimulatedResult& simulated : summary.rows) {
            if (simulated.name == row.name && simulated.matches == row.matches) {
                counted = static_cast<double>(simulated.occurenceCount);
            }
        }
        EXPECT_NEAR(counted, expected, 4 * std::sqrt(expected) + 1) << row.name << ":" << row.matches;
    }
}

TEST(ExactAnalysis, FiguresLieInsideTheSimulatorsInterval) {
    for (const HandMachine& machine : handMachines()) {
        SCOPED_TRACE(machine.label);
        expectInsideSimulation(machine.config, 200000);
    }
    SCOPED_TRACE("three_reel.json");
    expectInsideSimulation(testsupport::fixtureConfig("three_reel.json"), 200000);
    SCOPED_TRACE("pearls");
    expectInsideSimulation(pearls(1), 400000);
}

// The jackpot pots at their seed amounts on the pearls' machine: counts of 5, 6 and 7 pearls come with 21, 7 and 1
// in 128, and each is paid its pot (1,000, 10,000, 100,000) instead of bet x its table pay (10, 50, 200). On fewer
// than all lines, and without a scatter set of that name, the figure is the machine's own return.
TEST(ExactAnalysis, JackpotsAddTheirPotsLessTheTablePaysOnAllLinesOnly) {
    struct Case {
        const char* label;
        core::SlotConfig config;
        int betIndex;
        int lines;
        bool hasJackpots;
        double gainPerSpin;
    };
    core::SlotConfig namedOtherwise = pearls(1);
    namedOtherwise.symbolSetNames[0] = "jackpot";
    core::SlotConfig asLineSet = pearls(1);
    asLineSet.symbolSets[0].typeofSet = core::SetsType::normal;
    const Case cases[] = {
        {"bet 1 on all lines", pearls(1), 0, 1, true, (990.0 * 21 + 9950.0 * 7 + 99800.0) / 128},
        {"bet 2 on all lines", pearls(1), 1, 1, true, (980.0 * 21 + 9900.0 * 7 + 99600.0) / 128},
        {"bet 1 on 1 of 2 lines", pearls(2), 0, 1, true, 0},
        {"another name", namedOtherwise, 0, 1, false, 0},
        {"a line set", asLineSet, 0, 1, false, 0},
    };
    for (const Case& jackpot : cases) {
        SCOPED_TRACE(jackpot.label);
        auto exact = wins::analyseExactly(jackpot.config, jackpot.betIndex, jackpot.lines);
        ASSERT_TRUE(exact.ok()) << exact.error().message;
        const wins::ExactAnalysis& figures = exact.value();
        EXPECT_EQ(figures.jackpots.hasJackpots, jackpot.hasJackpots);
        EXPECT_NEAR(figures.meanWinWithJackpots - figures.meanWin, jackpot.gainPerSpin, 1e-9);
        EXPECT_NEAR(figures.returnWithJackpotsPercent,
                    100 * (figures.meanWin + jackpot.gainPerSpin) / static_cast<double>(figures.totalBetPerSpin), 1e-9);
    }
}

// Every shipped machine and every machine file of the tests and benchmarks that the simulator takes, against a few
// million spins each: run by the release build alone (tests/CMakeLists.txt), as the sanitizers slow it too much.
TEST(ExactAnalysisAtScale, AgreesWithTheSimulatorOnEveryMachine) {
    std::filesystem::path root = std::filesystem::path(SANDCOVE_FIXTURES).parent_path().parent_path();
    std::vector<std::filesystem::path> files;
    for (const char* folder : {"assets/machines", "bench/machines", "tests/fixtures/machines"}) {
        for (const auto& entry : std::filesystem::directory_iterator(root / folder)) {
            if (entry.path().extension() == ".json") files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    ASSERT_GE(files.size(), 10U);
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file.string());
        auto machine = core::readMachineFile(file);
        ASSERT_TRUE(machine.ok());
        const core::SlotConfig& config = machine.value().slot;
        if (!wins::SpinSimulator::create(config, 0, static_cast<int>(config.lines.size()))) continue;
        expectInsideSimulation(config, 4'000'000);
    }
}

TEST(ExactAnalysis, TooManyStatesNameTheSimulator) {
    auto exact = wins::analyseExactly(testsupport::fixtureConfig("three_reel.json"), 0, 5, 20);
    ASSERT_FALSE(exact.ok());
    EXPECT_NE(exact.error().message.find("more than 20 states"), std::string::npos) << exact.error().message;
    EXPECT_NE(exact.error().message.find("sandcove simulate"), std::string::npos);
}

// The walks stay within the memory they are given: a machine whose capped symbols' columns alone would outgrow it
// (eleven symbols each capped at one a reel and two in all, 5 x 3) is refused before any walk, and a small machine
// given less than its walks hold stops on the way. Both name the simulator.
TEST(ExactAnalysis, MemoryBeyondTheBudgetNamesTheSimulator) {
    core::SlotConfig capped = testsupport::fixtureConfig("large/capped_twelve.json");
    auto refused = wins::analyseExactly(capped, 0, 20);
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.error().message.find("would need about"), std::string::npos) << refused.error().message;
    EXPECT_NE(refused.error().message.find("sandcove simulate"), std::string::npos);

    core::SlotConfig small = testsupport::fixtureConfig("three_reel.json");
    auto roomy = wins::analyseExactly(small, 0, 5);
    ASSERT_TRUE(roomy.ok()) << roomy.error().message;
    EXPECT_GT(roomy.value().peakBytes, 0U);
    auto stopped = wins::analyseExactly(small, 0, 5, wins::MOST_EXACT_STATES, roomy.value().peakBytes / 2);
    ASSERT_FALSE(stopped.ok());
    EXPECT_NE(stopped.error().message.find("of memory it may take"), std::string::npos) << stopped.error().message;
    EXPECT_NE(stopped.error().message.find("sandcove simulate"), std::string::npos);
}

// A column of many rows and symbols comes out in a great many ways (eight symbols on each of eight rows that lines
// pass): it is refused for its ways as it is drawn, within a memory budget that drawing it whole would outgrow, and
// the same reels are analysed once fewer lines pass them.
TEST(ExactAnalysis, ColumnOfTooManyWaysIsRefusedAsItIsDrawn) {
    core::SlotConfig tall = testsupport::fixtureConfig("large/tall_columns.json");
    auto refused = wins::analyseExactly(tall, 0, 8, wins::MOST_EXACT_STATES, std::size_t{256} << 20);
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.error().message.find("more than 65536 ways for the column of reel 1 to come out, by row 6 of "
                                           "its 8 (8 symbols can be drawn there)"),
              std::string::npos)
        << refused.error().message;
    EXPECT_NE(refused.error().message.find("sandcove simulate"), std::string::npos);

    auto fewer = wins::analyseExactly(tall, 0, 3);
    ASSERT_TRUE(fewer.ok()) << fewer.error().message;
    EXPECT_GT(fewer.value().hitProbability, 0);
}

}  // namespace
