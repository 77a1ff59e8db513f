#include "wins/exact_analysis.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "wins/simulation_runner.h"
#include "wins/simulation_summary.h"
#include "wins/simulator/simulator_machines.h"
#include "wins/spin_simulator.h"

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
        auto exact = wins::analyseExactly(machine.config, 0, 1);
        ASSERT_TRUE(exact.ok()) << exact.error().message;
        EXPECT_NEAR(exact.value().meanWin, machine.meanWin, 1e-12);
        EXPECT_NEAR(exact.value().meanSquareWin, machine.meanSquareWin, 1e-12);
        EXPECT_NEAR(exact.value().hitProbability, machine.hitProbability, 1e-12);
        EXPECT_NEAR(exact.value().returnPercent, 100 * machine.meanWin, 1e-9);
        ASSERT_EQ(exact.value().rows.size(), machine.rows.size());
        for (const HandRow& hand : machine.rows) {
            const wins::ExactRow* row = findRow(exact.value(), hand.name, hand.matches);
            ASSERT_NE(row, nullptr) << hand.name << ":" << hand.matches;
            EXPECT_NEAR(row->probability, hand.probability, 1e-12) << hand.name << ":" << hand.matches;
        }
    }
}

// The exact figures against a seeded run of the simulator: the return inside its 95 % interval, every row within
// four standard errors of its count.
void expectInsideSimulation(const core::SlotConfig& config, std::uint64_t spins) {
    auto exact = wins::analyseExactly(config, 0, static_cast<int>(config.lines.size()));
    ASSERT_TRUE(exact.ok()) << exact.error().message;
    auto simulator = wins::SpinSimulator::create(config, 0, static_cast<int>(config.lines.size()));
    ASSERT_TRUE(simulator.ok());
    wins::SimulationRequest request;
    request.seed = 11;
    request.spins = spins;
    wins::SimulationSummary summary =
        wins::summarize(simulator.value(), wins::runSimulation(simulator.value(), request).tally);
    ASSERT_TRUE(summary.hasConfidenceInterval);
    EXPECT_GE(exact.value().returnPercent, summary.confidenceLowPercent);
    EXPECT_LE(exact.value().returnPercent, summary.confidenceHighPercent);
    EXPECT_NEAR(exact.value().hitFrequencyPercent, summary.hitFrequencyPercent, 1.0);
    auto lines = static_cast<double>(summary.linesPlayed);
    for (const wins::ExactRow& row : exact.value().rows) {
        double expected = row.probability * lines * static_cast<double>(spins);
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
}

TEST(ExactAnalysis, TooManyStatesNameTheSimulator) {
    auto exact = wins::analyseExactly(testsupport::fixtureConfig("three_reel.json"), 0, 5, 20);
    ASSERT_FALSE(exact.ok());
    EXPECT_NE(exact.error().message.find("more than 20 states"), std::string::npos) << exact.error().message;
    EXPECT_NE(exact.error().message.find("sandcove simulate"), std::string::npos);
}

}  // namespace
