#include <gtest/gtest.h>

#include <algorithm>

#include "core/rng_manager.h"
#include "core/spin_outcome.h"
#include "core/symbol_draw.h"
#include "returns/simulator/simulation_sources.h"
#include "returns/simulator/spin_simulator_inline.h"
#include "wins/simulator/simulator_machines.h"

namespace wins {
namespace {

std::vector<std::vector<int>> runningTotals(const core::SlotConfig& config) {
    std::vector<std::vector<int>> reels;
    for (int reel = 0; reel < config.numberOfReels; ++reel) {
        std::vector<int> totals;
        int sum = 0;
        for (std::size_t symbol = 0; symbol < config.symbolFrequencies.size(); ++symbol) {
            sum += std::max(core::drawWeight(config, static_cast<int>(symbol), reel).value_or(0), 0);
            totals.push_back(sum);
        }
        reels.push_back(totals);
    }
    return reels;
}

bool isUpperChainPiece(const core::SlotConfig& config, int symbol) {
    core::SlotSymbolInfo info = core::symbolProperties(config, symbol);
    return info.linked && info.linkPosition != core::LinkPosition::Bottom;
}

// The live game's outcome and the simulator's grid, drawn from the same Mersenne stream spin after spin, hold the
// same symbols in every cell but those the live game gives to the upper pieces of a chain the simulator leaves out.
TEST(LiveOutcome, DrawsTheSimulatorsGridsFromTheSameStream) {
    for (const char* file : {"three_reel.json", "five_by_five.json", "../../../assets/machines/sandcove.json",
                             "../../../assets/machines/lighthouse_point.json"}) {
        SCOPED_TRACE(file);
        core::SlotConfig config = testsupport::fixtureConfig(file);
        config.activeRNG = core::pRNGs::RngMersenneTwister;
        auto simulator = SpinSimulator::create(config, 0, static_cast<int>(config.lines.size()));
        ASSERT_TRUE(simulator.ok()) << simulator.error().message;
        const std::vector<std::vector<int>> totals = runningTotals(config);
        constexpr std::int32_t SEED = 20240;
        core::RNGManager::seed(SEED);
        MersenneSource source(SEED);
        SpinGrid grid = simulator.value().makeGrid();
        SpinTally tally = simulator.value().makeTally();
        auto point = [](int total) {
            return core::RNGManager::getRandomRange(core::pRNGs::RngMersenneTwister, 1, total + 1);
        };
        int chainCells = 0;
        for (int spin = 0; spin < 3000; ++spin) {
            core::SpinOutcome outcome = core::drawSpinOutcome(config, totals, point);
            simulator.value().drawGridOnly(source, grid, tally);
            const int rows = simulator.value().rows();
            for (std::size_t reel = 0; reel < outcome.size(); ++reel) {
                for (int row = 0; row < rows; ++row) {
                    int live = outcome[reel][static_cast<std::size_t>(row)];
                    int simulated = grid.cells[reel * static_cast<std::size_t>(rows) + static_cast<std::size_t>(row)];
                    if (live == simulated) continue;
                    ASSERT_TRUE(isUpperChainPiece(config, live))
                        << "spin " << spin << " reel " << reel << " row " << row << ": " << live << " vs " << simulated;
                    ++chainCells;
                }
            }
        }
        // Both streams are still in step after the last spin.
        EXPECT_EQ(core::RNGManager::rng().NextUInt32(), source.word());
        const bool hasChain = std::any_of(config.symbolInfo.begin(), config.symbolInfo.end(),
                                          [](const core::SlotSymbolInfo& info) { return info.linked; });
        EXPECT_EQ(chainCells > 0, hasChain);
    }
}

}  // namespace
}  // namespace wins
