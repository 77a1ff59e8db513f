#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <ostream>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/machine_limits.h"
#include "core/mersenne_twister.h"
#include "core/random/crafted_outputs.h"
#include "core/rng_manager.h"
#include "engine/base/random.h"
#include "returns/simulator/simulation_runner.h"
#include "returns/simulator/simulation_sources.h"
#include "returns/simulator/simulation_summary.h"
#include "returns/simulator/spin_simulator_inline.h"
#include "wins/simulator/simulator_machines.h"

namespace wins {
namespace {

using core::SetsType;
using testsupport::addSet;
using testsupport::smallConfig;

// --- the reel's draw tables

// The draw as getRandomRange(mt, 1, total + 1) and the running sums give it, without tables.
DrawOutcome referenceOutcome(const std::vector<int>& weights, const std::vector<DrawOutcome>& outcomes,
                             std::uint32_t point, std::uint32_t total) {
    // Points start at 1 here, so the generator's inclusive upper end, total + 1, lies one past the
    // last running sum and belongs to no symbol.
    if (point == total + 1) return DRAW_ABOVE_TOTAL;
    std::uint32_t running = 0;
    for (std::size_t symbol = 0; symbol < weights.size(); ++symbol) {
        running += static_cast<std::uint32_t>(weights[symbol]);
        // The first sum to reach the point wins. A symbol of weight 0 leaves the sum as it was, so
        // it can never be the first. With weights 1, 0, 3, point 2 passes the sums 1 and 1 and
        // stops at 4, symbol 2.
        if (running >= point) return outcomes[symbol];
    }
    return DRAW_ABOVE_TOTAL;
}

TEST(ReelDraw, PointsFollowTheRunningSums) {
    // Weights 1, 0, 3: point 0 (r = 1) is symbol 0, points 1 to 3 symbol 2; symbol 1 never comes.
    ReelDraw draw({1, 0, 3}, {0, 1, 2});
    EXPECT_EQ(draw.total(), 4U);
    // atPoint counts from 0, one less than the points of the generator and of referenceOutcome.
    EXPECT_EQ(draw.atPoint(0), 0);
    for (std::uint32_t point : {1U, 2U, 3U}) EXPECT_EQ(draw.atPoint(point), 2);
}

TEST(ReelDraw, MersenneScalingIsTheGeneratorsOwn) {
    // The totals run from the smallest up to 2147483646, where total + 1 is the largest signed
    // 32-bit value. With the words at both ends and near the middle, a difference in
    // floating-point rounding would show here.
    for (std::uint32_t total : {1U, 3U, 100U, 125U, 1000003U, 2147483646U}) {
        for (std::uint32_t word : {0U, 1U, 12345678U, 0x7FFFFFFFU, 0xFFFFFFFEU, 0xFFFFFFFFU}) {
            // The generator is prepared so that its next output is the given word, which lets the
            // real scaling run on a chosen input.
            core::MersenneTwister generator = testsupport::withNextOutputs({word});
            EXPECT_EQ(ReelDraw::mersennePoint(word, total), generator.NextUInt32(1, total + 1)) << total << " " << word;
        }
    }
}

TEST(ReelDraw, EveryMersenneWordLandsOnTheSymbolOfItsPoint) {
    // Weights and outcomes run in parallel, one of each per symbol. An outcome is the symbol
    // itself, the symbol with the CAPPED_SYMBOL flag, or DRAW_AGAIN for one that is refused.
    struct Table {
        std::vector<int> weights;
        std::vector<DrawOutcome> outcomes;
    };
    const Table tables[] = {
        {{1, 0, 3}, {0, 1, 2}},
        {{30, 26, 20, 14, 10, 8, 4, 5, 4, 4, 0, 0},
         {0, 1, 2, 3, 4, 5, 6 | CAPPED_SYMBOL, 7 | CAPPED_SYMBOL, 8, 9, DRAW_AGAIN, DRAW_AGAIN}},
        {{5, 5, 0, 7}, {DRAW_AGAIN, DRAW_AGAIN, 2, 3}},
        // Totals far above the bucket count: many symbols share a bucket.
        {{1, 999999999, 1, 2, 3, 1000000000}, {0, 1, 2, 3, 4, 5}},
        {{1}, {0}},
    };
    std::mt19937 words(7);
    for (const Table& table : tables) {
        ReelDraw draw(table.weights, table.outcomes);
        auto check = [&](std::uint32_t word) {
            // The expected value takes the long way, scaling the word to a point and scanning for
            // it, while atMersenneWord must reach the same outcome from the word directly. A
            // failed ASSERT leaves only this lambda, so the remaining words are still checked.
            DrawOutcome expected = referenceOutcome(table.weights, table.outcomes,
                                                    ReelDraw::mersennePoint(word, draw.total()), draw.total());
            ASSERT_EQ(draw.atMersenneWord(word), expected) << "word " << word << " total " << draw.total();
        };
        // Random words cover the broad ranges, but they would rarely hit the exact word where one
        // symbol gives way to the next, so the loop below seeks those out.
        for (int i = 0; i < 20000; ++i) check(static_cast<std::uint32_t>(words()));
        // The words on both sides of every running sum, and the ends.
        std::uint64_t running = 0;
        for (int weight : table.weights) {
            running += static_cast<std::uint64_t>(weight);
            // Turns the scaling round to find the word that lands near a running sum. For weights
            // 1, 0, 3 the first sum is 1 of 4, so 4294967295 / 4 cut down gives 1073741823, and
            // the words 1073741820 to 1073741826 are tried.
            auto middle = static_cast<std::uint64_t>(static_cast<double>(running) * (4294967295.0 / draw.total()));
            // The lower limit keeps the unsigned subtraction from wrapping below 0. The 64-bit
            // counter can step past the largest 32-bit word and end the loop, where a 32-bit one
            // would start again at 0.
            for (std::uint64_t word = middle > 3 ? middle - 3 : 0; word <= middle + 3 && word <= 0xFFFFFFFFU; ++word) {
                check(static_cast<std::uint32_t>(word));
            }
        }
        check(0);
        check(0xFFFFFFFFU);
        // The largest word scales to total + 1 for each table, so it must be reported as above the
        // total, not given to the last symbol.
        EXPECT_EQ(draw.atMersenneWord(0xFFFFFFFFU), DRAW_ABOVE_TOTAL);
    }
}

// --- the sources

TEST(MersenneSource, GivesTheGeneratorsSequence) {
    const std::int32_t key[] = {7, 1234};
    core::MersenneTwister fromSeed(5489);
    core::MersenneTwister fromKey{std::span<const std::int32_t>(key)};
    core::MersenneTwister partlyUsed(99);
    // Using 100 outputs puts this generator in the middle of its block of words, so the source
    // built from it has to take over the position as well as the words.
    for (int i = 0; i < 100; ++i) partlyUsed.NextUInt32();
    MersenneSource seeded(5489);
    MersenneSource keyed{std::span<const std::int32_t>(key)};
    MersenneSource continued(partlyUsed);
    // Several regenerations of the 624 words.
    for (int i = 0; i < 3000; ++i) {
        ASSERT_EQ(seeded.word(), fromSeed.NextUInt32()) << i;
        ASSERT_EQ(keyed.word(), fromKey.NextUInt32()) << i;
        // Both sides are advanced in turn, so the source must work on a state of its own; sharing
        // the generator's state would make each skip every other word.
        ASSERT_EQ(continued.word(), partlyUsed.NextUInt32()) << i;
    }
}

TEST(NativeSource, DrawsTheEngineRangeDrawsPoints) {
    ReelDraw draw({2, 5, 1}, {0, 1, 2});
    NativeSource source(77);
    engine::PseudoRandom engineDraw(0);
    engineDraw.setState(77);
    for (int i = 0; i < 1000; ++i) {
        // The weights add up to 8, so the engine is asked for the range from 1 to 9, and taking 1
        // away gives the points from 0 that atPoint expects.
        auto point = static_cast<std::uint32_t>(engineDraw.next(1, 9) - 1);
        ASSERT_EQ(source.draw(draw), draw.atPoint(point));
    }
}

// --- the simulator against the component's own step operations

// Five reels of four rows with a window of two: two sets named alike with different pays, a set without
// wilds, a capped wild, a scatter capped per reel and in all, an inactive symbol and a lone chain piece.
core::SlotConfig capsAndNamesConfig() {
    core::SlotConfig config =
        smallConfig(7, 5, 4, {{1, 1, 1, 1, 1}, {2, 2, 2, 2, 2}, {0, 1, 2, 3, 3}, {3, 2, 1, 1, 0}});
    // One row of indent at each end leaves two of the four rows in the window, while the lines
    // below also pass through rows 0 and 3.
    config.reelIndent = 1;
    config.symbolFrequencies = {9, 7, 2, 3, 4, 2, 5};
    config.symbolInfo[2].isWild = true;
    config.symbolInfo[2].clampPerReel = 1;
    config.symbolInfo[3].clampPerReel = 2;
    // The cap of 4 equals the number of pays of the Stars set, so the scatter count cannot run
    // past its table and stop the comparison early.
    config.symbolInfo[3].clampTotal = 4;
    config.symbolInfo[4].active = false;
    config.symbolInfo[5] = {{}, true, 0, "hut", true, core::LinkPosition::Bottom};
    config.betsPerLine = {{1, true}, {3, true}};
    addSet(config, "Sevens", {0}, {0, 1, 4, 10, 25});
    // This set shares its name with the one before, so wins of both with equal matches meet under
    // one key, such as Sevens:3, although they pay 4 and 6.
    addSet(config, "Sevens", {1}, {0, 0, 6, 12, 40});
    addSet(config, "Bars", {0, 1, 6}, {0, 0, 1, 2, 3}, SetsType::normal, false);
    addSet(config, "Stars", {3}, {0, 2, 5, 50}, SetsType::scatter, false);
    addSet(config, "Huts", {5}, {0, 0, 9, 9, 9});
    return config;
}

// Almost all the weight on an inactive symbol, so that nearly every cell is drawn among the other symbols
// alone: two line sets and a scatter capped at one per reel.
core::SlotConfig heavyRefusedConfig() {
    core::SlotConfig config = smallConfig(4, 5, 3, {{1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {0, 1, 2, 1, 0}});
    // The weights add up to 2147483006, still within a signed 32-bit int. Only 6 of that belongs
    // to symbols that may land.
    config.symbolFrequencies = {2'147'483'000, 1, 3, 2};
    config.symbolInfo[0].active = false;
    // One per reel means at most five Stars on five reels, which the five pays cover.
    config.symbolInfo[3].clampPerReel = 1;
    addSet(config, "Ones", {1}, {0, 0, 2, 5, 10});
    addSet(config, "Twos", {2}, {0, 0, 1, 2, 3});
    addSet(config, "Stars", {3}, {0, 1, 2, 5, 10}, SetsType::scatter, false);
    return config;
}

// Five scatter sets, more than one word of their counts holds, beside a capped wild and a scatter capped per reel:
// the scatters are counted apart from the caps' lanes.
core::SlotConfig manyScattersConfig() {
    core::SlotConfig config = smallConfig(7, 5, 3, {{1, 1, 1, 1, 1}, {0, 1, 2, 1, 0}});
    config.reelIndent = 1;
    config.symbolFrequencies = {12, 3, 3, 2, 2, 2, 1};
    config.symbolInfo[1].isWild = true;
    config.symbolInfo[1].clampPerReel = 1;
    config.symbolInfo[2].clampPerReel = 1;
    addSet(config, "Sevens", {0}, {0, 1, 3, 8, 20});
    for (int scatter = 2; scatter < 7; ++scatter) {
        addSet(config, "Scatter " + std::to_string(scatter), {scatter},
               {0, scatter, 2 * scatter, 4 * scatter, 8 * scatter, 16 * scatter}, SetsType::scatter, false);
    }
    return config;
}

// Pairs a source with the short name used in test names; PrintTo makes a failure show that name
// instead of the raw bytes of the struct.
struct SourceCase {
    const char* name;
    core::pRNGs source;

    friend void PrintTo(const SourceCase& source, std::ostream* out) { *out << source.name; }
};

class SimulatorMatchesComponent : public testing::TestWithParam<SourceCase> {};

// Seeds the shared generator of the source, as a chunk's own generator would be seeded.
void seedShared(core::pRNGs source, std::uint32_t seed) {
    // The component draws from generators shared by the whole program, so this has to be called
    // before every run that should repeat the same draws.
    if (source == core::pRNGs::RngNative) engine::Random::initState(static_cast<std::int32_t>(seed));
    if (source == core::pRNGs::RngMersenneTwister) core::RNGManager::seed(seed);
}

// Runs the simulator in one piece on a generator of its own, started from the same seed that
// seedShared gives the shared one. The won credits go out through totalWon, and the rows come back
// as summarize orders them.
std::vector<SimulatedResult> simulateDirectly(const SpinSimulator& simulator, core::pRNGs source, std::uint32_t seed,
                                              std::uint64_t spins, std::uint64_t& totalWon) {
    SpinGrid grid = simulator.makeGrid();
    SpinTally tally = simulator.makeTally();
    if (source == core::pRNGs::RngNative) {
        NativeSource draws(seed);
        simulator.run(draws, spins, grid, tally);
    } else {
        MersenneSource draws(static_cast<std::int32_t>(seed));
        simulator.run(draws, spins, grid, tally);
    }
    totalWon = tally.totalWon;
    return summarize(simulator, tally).rows;
}

void expectSameRows(const ResultCounts& component, const std::vector<SimulatedResult>& rows) {
    // The sizes must agree before the loop, which reads both lists by the same index. Rows are
    // compared by position, so their order is checked too.
    ASSERT_EQ(component.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& [key, row] = component.entries()[i];
        SCOPED_TRACE(key);
        EXPECT_EQ(key, rows[i].name + ":" + std::to_string(rows[i].matches));
        EXPECT_EQ(row.name, rows[i].name);
        EXPECT_EQ(row.occurenceCount, rows[i].occurenceCount);
        EXPECT_EQ(row.winTotal, rows[i].winTotal);
        EXPECT_EQ(row.net, rows[i].net);
        EXPECT_EQ(row.matches, rows[i].matches);
        // Exact equality on floating-point values: both sides have to round in the same way, not
        // merely come close.
        EXPECT_EQ(row.probability, rows[i].probability);
        EXPECT_EQ(row.CxF, rows[i].CxF);
    }
}

TEST_P(SimulatorMatchesComponent, OnEveryMachineForTheSameDraws) {
    struct Machine {
        std::string name;
        core::SlotConfig config;
        int betIndex;
    };
    const Machine machines[] = {{"three_reel.json", testsupport::fixtureConfig("three_reel.json"), 1},
                                {"five_by_five.json", testsupport::fixtureConfig("five_by_five.json"), 0},
                                {"caps and shared names", capsAndNamesConfig(), 1},
                                {"almost all weight refused", heavyRefusedConfig(), 0},
                                {"five scatter sets", manyScattersConfig(), 0}};
    constexpr int SPINS = 1500;
    constexpr std::uint32_t SEED = 20240601;
    for (const Machine& machine : machines) {
        SCOPED_TRACE(machine.name);
        engine::Engine engine;
        testsupport::EditorMachine built = testsupport::editorMachine(engine, machine.config);
        SlotComputeEditor& editor = *built.editor;
        built.slot->activeRNG = GetParam().source;
        editor.betPerLineEditor = machine.betIndex;
        editor.linesPlayedEditor = static_cast<int>(machine.config.lines.size());

        // The component's step operations, one spin at a time.
        seedShared(GetParam().source, SEED);
        editor.itterations = SPINS;
        for (int spin = 0; spin < SPINS; ++spin) editor.calcOne();
        editor.calculateNetPayi();
        editor.doneCalculating();
        ResultCounts stepped = editor.resultCounts;
        int steppedWon = editor.totalwon;
        float steppedVariance = editor.variance;

        // The component's run.
        seedShared(GetParam().source, SEED);
        EXPECT_EQ(editor.calculateReturnForEditor(SPINS), steppedWon);
        EXPECT_EQ(editor.variance, steppedVariance);
        ASSERT_EQ(editor.resultCounts.size(), stepped.size());
        for (std::size_t i = 0; i < stepped.size(); ++i) {
            EXPECT_EQ(editor.resultCounts.entries()[i], stepped.entries()[i]);
        }

        // The simulator with its own generator, as the command's chunks use it.
        auto simulator = SpinSimulator::create(machine.config, machine.betIndex, editor.linesPlayedEditor);
        ASSERT_TRUE(simulator.ok()) << simulator.error().message;
        std::uint64_t won = 0;
        std::vector<SimulatedResult> rows = simulateDirectly(simulator.value(), GetParam().source, SEED, SPINS, won);
        EXPECT_EQ(won, static_cast<std::uint64_t>(steppedWon));
        expectSameRows(stepped, rows);
    }
}

// Runs the comparison once for each source and ends the test names in mt or native.
INSTANTIATE_TEST_SUITE_P(Sources, SimulatorMatchesComponent,
                         testing::Values(SourceCase{"mt", core::pRNGs::RngMersenneTwister},
                                         SourceCase{"native", core::pRNGs::RngNative}),
                         [](const testing::TestParamInfo<SourceCase>& info) { return info.param.name; });

// --- draws refused again and again

// The Mersenne source, counting its draws: past `most` of them the draws of the spin are taken not to end.
class CountingSource {
public:
    // The limit covers the whole life of the source, not one cell, so a caller has to allow for
    // all the spins it means to play.
    CountingSource(std::uint64_t most, std::int32_t seed) : source_(seed), most_(most) {}
    DrawOutcome draw(const ReelDraw& reel) {
        counted();
        return source_.draw(reel);
    }
    std::uint32_t point(std::uint32_t total) {
        counted();
        return source_.point(total);
    }

private:
    void counted() {
        // An endless redraw would hang the test, so the first draw past the limit throws, and
        // ASSERT_NO_THROW in the callers turns that into an ordinary failure.
        if (++draws_ > most_) throw std::runtime_error("the draws of a cell do not end");
    }

    MersenneSource source_;
    std::uint64_t most_;
    std::uint64_t draws_ = 0;
};

// Five reels of three rows, one line; symbol 0 holds nearly all the weight and is refused.
core::SlotConfig refusedWeightConfig(std::vector<int> weights, const std::function<void(core::SlotConfig&)>& refuse) {
    core::SlotConfig config = smallConfig(static_cast<int>(weights.size()), 5, 3, {{1, 1, 1, 1, 1}});
    config.symbolFrequencies = std::move(weights);
    // The callback decides how symbol 0 is refused, by being inactive or by a cap, so the same
    // weights can be tried under either rule.
    refuse(config);
    addSet(config, "Ones", {1}, {0, 0, 1, 2, 5});
    return config;
}

TEST(SpinSimulator, RefusedSymbolsNeverLandAndEachCellTakesABoundedNumberOfDraws) {
    struct Case {
        const char* name;
        core::SlotConfig config;
        // The most copies of symbol 0 a reel's column may hold.
        long mostOnAReel;
    };
    // In the first case symbol 1 has one chance in 2147483646 on a plain draw, so drawing again
    // until it came would take about two billion draws a cell. The second case refuses symbol 0
    // only once the reel already holds one.
    const Case cases[] = {
        {"an inactive symbol",
         refusedWeightConfig({2'147'483'645, 1}, [](core::SlotConfig& c) { c.symbolInfo[0].active = false; }), 0},
        {"a symbol capped at one per reel",
         refusedWeightConfig({200'000'000, 1}, [](core::SlotConfig& c) { c.symbolInfo[0].clampPerReel = 1; }), 1},
    };
    constexpr std::uint64_t SPINS = 50;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto simulator = SpinSimulator::create(c.config, 0, 1);
        ASSERT_TRUE(simulator.ok()) << simulator.error().message;
        SpinGrid grid = simulator.value().makeGrid();
        SpinTally tally = simulator.value().makeTally();
        // Allows MOST_REPEATED_DRAWS + 2 draws a cell on average, over 50 spins of 15 cells. The
        // refused draws take up most of that, and the two extra leave room for the draws that
        // settle the cell.
        CountingSource source(SPINS * grid.cells.size() * (core::MOST_REPEATED_DRAWS + 2), 1);
        for (std::uint64_t spin = 0; spin < SPINS; ++spin) {
            ASSERT_NO_THROW(simulator.value().spin(source, grid, tally));
            for (std::size_t reel = 0; reel < 5; ++reel) {
                // Cells are stored reel by reel with three rows each, so reel 2 is cells 6 to 8.
                auto column = grid.cells.begin() + static_cast<std::ptrdiff_t>(reel * 3);
                ASSERT_LE(std::count(column, column + 3, 0), c.mostOnAReel) << "spin " << spin << ", reel " << reel;
            }
        }
    }
}

TEST(SpinSimulator, AfterRepeatedRefusalsTheSymbolsItMayTakeComeByTheirWeights) {
    core::SlotConfig config =
        refusedWeightConfig({2'147'483'000, 1, 3}, [](core::SlotConfig& c) { c.symbolInfo[0].active = false; });
    auto simulator = SpinSimulator::create(config, 0, 1);
    ASSERT_TRUE(simulator.ok()) << simulator.error().message;
    SpinGrid grid = simulator.value().makeGrid();
    SpinTally tally = simulator.value().makeTally();
    constexpr int SPINS = 400;
    CountingSource source(SPINS * grid.cells.size() * (core::MOST_REPEATED_DRAWS + 2), 9);
    std::uint64_t ones = 0;
    for (int spin = 0; spin < SPINS; ++spin) {
        ASSERT_NO_THROW(simulator.value().spin(source, grid, tally));
        // Symbol 0 is inactive and cannot land, so the cells not counted here hold symbol 2, and
        // the share of ones should be 1 / (1 + 3).
        ones += static_cast<std::uint64_t>(std::count(grid.cells.begin(), grid.cells.end(), 1));
    }
    // Seed 9, 6000 cells: weights 1 : 3 within four standard deviations (0.022).
    EXPECT_NEAR(static_cast<double>(ones) / (SPINS * 15.0), 0.25, 0.022);
}

// --- the tally

TEST(SpinTally, OccurrencesKeepTheirOrderPastTwoToThe32CountsOfAChunk) {
    // A chunk whose sequence of counts crosses 2^32 between its first two cells.
    SpinTally tally(3, true, 0);
    // The next two counts get the numbers 2^32 - 1 and 2^32. Kept in 32 bits, the second would
    // become 0 and cell 0 would seem to have come before cell 1.
    tally.restart(0, (std::uint64_t{1} << 32) - 1);
    tally.count(1);
    tally.count(0);
    EXPECT_LT(tally.first[1], tally.first[0]);
    EXPECT_LT(tally.last[1], tally.last[0]);
    // Counts past 2^32 still come before those of the next chunk.
    SpinTally next(3, true, 1);
    next.count(2);
    tally.merge(next);
    EXPECT_LT(tally.first[0], tally.first[2]);
    EXPECT_LT(tally.last[0], tally.last[2]);
}

// --- runs over threads

TEST(SimulationRun, OneSeedGivesTheSameResultOnAnyNumberOfThreads) {
    const core::SlotConfig configs[] = {testsupport::fixtureConfig("five_by_five.json"), capsAndNamesConfig()};
    for (const core::SlotConfig& config : configs) {
        auto simulator = SpinSimulator::create(config, 0, static_cast<int>(config.lines.size()));
        ASSERT_TRUE(simulator.ok()) << simulator.error().message;
        for (core::pRNGs source : {core::pRNGs::RngMersenneTwister, core::pRNGs::RngNative}) {
            // Ten full chunks and 123 spins more, so the run ends in a short chunk and the split
            // does not come out even.
            SimulationRequest request{source, 42, 10 * SPINS_PER_CHUNK + 123, 1};
            SimulationSummary single = summarize(simulator.value(), runSimulation(simulator.value(), request).tally);
            EXPECT_EQ(single.spins, request.spins);
            for (int threads : {2, 8}) {
                request.threads = threads;
                SimulationRun run = runSimulation(simulator.value(), request);
                EXPECT_EQ(run.threads, threads);
                // The whole summary is compared, order of rows included, so merging chunks in the
                // order threads happen to finish would show up.
                EXPECT_EQ(summarize(simulator.value(), run.tally), single) << threads << " threads";
            }
            request.seed = 43;
            // Another seed has to change the result; otherwise the equalities above would also
            // hold for a run that ignored its seed.
            EXPECT_NE(summarize(simulator.value(), runSimulation(simulator.value(), request).tally).totalWon,
                      single.totalWon);
        }
    }
}

// A stop rule ends the run at the first chunk boundary, in chunk order, where it holds: the result is that of a
// run of exactly that many spins, whatever the number of threads; a rule that never holds runs every spin.
TEST(SimulationRun, AStopRuleEndsTheRunAtTheFirstChunkWhereItHolds) {
    const core::SlotConfig config = testsupport::fixtureConfig("five_by_five.json");
    auto simulator = SpinSimulator::create(config, 0, 20);
    ASSERT_TRUE(simulator.ok()) << simulator.error().message;
    const std::uint64_t spins = 40 * SPINS_PER_CHUNK;
    SpinTally whole = runSimulation(simulator.value(), {core::pRNGs::RngMersenneTwister, 5, spins, 1}).tally;
    // Won credits pass a third of the whole run's at a chunk that depends on the draws, not on the threads.
    std::uint64_t third = whole.totalWon / 3;
    std::vector<std::uint64_t> stops;
    for (int threads : {1, 3, 8}) {
        SimulationRequest request{core::pRNGs::RngMersenneTwister, 5, spins, threads};
        std::vector<std::uint64_t> asked;
        request.enough = [&](const SpinTally& tally) {
            // The rule notes each total it is asked about. It writes to the vector without a lock,
            // so it depends on the run asking from one thread at a time.
            asked.push_back(tally.spins);
            return tally.totalWon >= third;
        };
        SimulationRun run = runSimulation(simulator.value(), request);
        EXPECT_TRUE(run.enoughReached);
        ASSERT_FALSE(asked.empty());
        // The last tally asked about is the one returned, so chunks that other threads had already
        // finished beyond it must be left out.
        EXPECT_EQ(asked.back(), run.tally.spins);
        // The rule is asked after each chunk, none skipped or joined: first at one chunk of spins,
        // then two, then three.
        for (std::size_t i = 0; i < asked.size(); ++i) EXPECT_EQ(asked[i], (i + 1) * SPINS_PER_CHUNK);
        // A plain run of exactly that many spins, on one thread and without a rule, is the
        // reference for the stopped one.
        SimulationRun exact =
            runSimulation(simulator.value(), {core::pRNGs::RngMersenneTwister, 5, run.tally.spins, 1});
        EXPECT_EQ(summarize(simulator.value(), run.tally), summarize(simulator.value(), exact.tally))
            << threads << " threads";
        stops.push_back(run.tally.spins);
    }
    EXPECT_EQ(stops, std::vector<std::uint64_t>(3, stops.front()));
    // The stop must come before the end, or the rule would not have shortened anything.
    EXPECT_LT(stops.front(), spins);

    SimulationRequest never{core::pRNGs::RngMersenneTwister, 5, spins, 4};
    never.enough = [](const SpinTally&) { return false; };
    SimulationRun capped = runSimulation(simulator.value(), never);
    EXPECT_FALSE(capped.enoughReached);
    EXPECT_EQ(summarize(simulator.value(), capped.tally), summarize(simulator.value(), whole));
}

TEST(SimulationRun, EveryChunkDrawsItsOwnSequence) {
    core::SlotConfig config = testsupport::fixtureConfig("five_by_five.json");
    auto simulator = SpinSimulator::create(config, 0, 20);
    ASSERT_TRUE(simulator.ok());
    for (core::pRNGs source : {core::pRNGs::RngMersenneTwister, core::pRNGs::RngNative}) {
        // Had the second chunk repeated the first, two chunks would win exactly twice what one wins.
        std::uint64_t one = runSimulation(simulator.value(), {source, 7, SPINS_PER_CHUNK, 1}).tally.totalWon;
        std::uint64_t two = runSimulation(simulator.value(), {source, 7, 2 * SPINS_PER_CHUNK, 1}).tally.totalWon;
        // Equal sequences in both chunks would double the winnings exactly, so any other total
        // shows that the second chunk has draws of its own.
        EXPECT_NE(two, 2 * one) << core::toString(source);
    }
}

TEST(SimulationRun, ReportsProgressAndStopsOnAScatterBeyondItsPays) {
    core::SlotConfig config = smallConfig(2, 3, 3, {{1, 1, 1}});
    addSet(config, "Pearls", {0}, {0, 1, 2}, SetsType::scatter, false);
    auto simulator = SpinSimulator::create(config, 0, 1);
    ASSERT_TRUE(simulator.ok());
    std::vector<std::uint64_t> progress;
    // Symbols 0 and 1 have equal weight over nine cells, so a grid with more scatters than the
    // three pays comes within a few spins, and the million asked for is never reached.
    SimulationRun run = runSimulation(simulator.value(), {core::pRNGs::RngMersenneTwister, 1, 1000000, 4},
                                      [&](std::uint64_t done) { progress.push_back(done); });
    EXPECT_EQ(run.tally.clampedSet, 0);
    // Three pays cover counts up to three, so 4 is the smallest count that can stop the run. The
    // set is named by its index, 0 for Pearls.
    EXPECT_GE(run.tally.clampedCount, 4);
    EXPECT_LT(run.tally.spins, 1000000U);
    ASSERT_FALSE(progress.empty());
    // The last report gives the spins that were kept, not the number requested.
    EXPECT_EQ(progress.back(), run.tally.spins);
}

// --- the figures of a run

// Three reels of one row, symbol 0 of weight 1 and symbol 1 of weight 3, one line; set A pays 2 for two
// symbols 0 from the left and 20 for three.
TEST(SimulationSummary, ReturnConvergesToTheExactReturnOfATinyMachine) {
    core::SlotConfig config = smallConfig(2, 3, 1, {{0, 0, 0}});
    config.symbolFrequencies = {1, 3};
    addSet(config, "A", {0}, {0, 2, 20});
    // Every grid, weighed: the run of symbol 0 from reel 0 decides the pay.
    double mean = 0;
    double square = 0;
    // Each of the three bits says whether that reel shows symbol 0, so the eight values are all
    // the grids. Value 3 has it on reels 0 and 1: chance 0.25 * 0.25 * 0.75 = 3/64, run 2, pay 2.
    // Value 5 has a gap on reel 1, so its run ends at 1 and pays nothing.
    for (int grid = 0; grid < 8; ++grid) {
        double chance = 1;
        int run = 0;
        bool running = true;
        for (int reel = 0; reel < 3; ++reel) {
            bool zero = ((grid >> reel) & 1) != 0;
            chance *= zero ? 0.25 : 0.75;
            running = running && zero;
            run += running ? 1 : 0;
        }
        double pay = run == 0 ? 0 : std::vector<double>{0, 2, 20}[static_cast<std::size_t>(run - 1)];
        mean += chance * pay;
        square += chance * pay * pay;
    }
    // Only two grids pay: 2 * 3/64 and 20 * 1/64 add up to 26/64. This checks the enumeration
    // itself before the simulation is measured against it.
    ASSERT_DOUBLE_EQ(mean, 26.0 / 64.0);
    double deviation = std::sqrt(square - mean * mean);

    auto simulator = SpinSimulator::create(config, 0, 1);
    ASSERT_TRUE(simulator.ok());
    constexpr std::uint64_t SPINS = 200000;
    for (core::pRNGs source : {core::pRNGs::RngMersenneTwister, core::pRNGs::RngNative}) {
        SimulationSummary summary =
            summarize(simulator.value(), runSimulation(simulator.value(), {source, 1, SPINS, 2}).tally);
        double standardError = deviation / std::sqrt(static_cast<double>(SPINS));
        // Seed 1: within four standard errors (0.56 points of return each).
        EXPECT_NEAR(summary.returnPercent / 100, mean, 4 * standardError) << core::toString(source);
        EXPECT_NEAR(summary.spinStandardDeviation, deviation, 0.02 * deviation);
        // The interval reaches 1.96 standard errors to each side of the return, here in percent.
        // Its width comes from the sampled deviation, so it is allowed to be 5 percent off.
        EXPECT_NEAR(summary.confidenceHighPercent - summary.confidenceLowPercent, 2 * 1.96 * 100 * standardError,
                    0.05 * 2 * 1.96 * 100 * standardError);
        // The paying grids have chances of 3/64 and 1/64, together 1/16, so 6.25 percent of spins
        // should win.
        EXPECT_NEAR(summary.hitFrequencyPercent, 100 * (1.0 / 16), 0.5);
        EXPECT_DOUBLE_EQ(summary.largestWinMultiple, 20);
    }
}

// Joins the pay of a full line with the index of the band the spin should fall in.
struct BandCase {
    int pay;
    std::size_t band;
};

TEST(SimulationSummary, WinBandsIncludeTheirLowerEdge) {
    // Two lines at 1 a line: a full line pays `pay` and a one-reel line nothing, so a spin wins pay / 2 bets.
    const BandCase cases[] = {{0, 0},  {1, 1},  {2, 2},  {3, 2},   {4, 3},   {9, 3},
                              {10, 4}, {20, 5}, {99, 5}, {100, 6}, {199, 6}, {200, 7}};
    for (const BandCase& band : cases) {
        SCOPED_TRACE(band.pay);
        core::SlotConfig config = smallConfig(2, 3, 1, {{0, 0, 0}, {0}});
        // All weight lies on symbol 0, so the ten spins are alike. They fall in one band, and
        // their deviation is exactly 0.
        config.symbolFrequencies = {1, 0};
        // The line of three reels pays band.pay, while the line of one reel matches once and pays
        // 0. A pay of 3 is 1.5 bets and stays in band 2; a pay of 4 is exactly 2 bets and opens
        // band 3.
        addSet(config, "A", {0}, {0, 0, band.pay});
        auto simulator = SpinSimulator::create(config, 0, 2);
        ASSERT_TRUE(simulator.ok());
        SimulationSummary summary =
            summarize(simulator.value(), runSimulation(simulator.value(), {core::pRNGs::RngNative, 1, 10, 1}).tally);
        EXPECT_EQ(summary.bands[band.band], 10U);
        EXPECT_DOUBLE_EQ(summary.largestWinMultiple, band.pay / 2.0);
        EXPECT_DOUBLE_EQ(summary.hitFrequencyPercent, band.pay > 0 ? 100.0 : 0.0);
        EXPECT_DOUBLE_EQ(summary.spinStandardDeviation, 0.0);
    }
}

// Caps that bind often: a wild at most once a reel, a scatter twice a reel and five times a grid, a symbol at most
// once a reel drawn often, and weight on an inactive symbol, so that columns are drawn again and draws settled.
core::SlotConfig bindingCapsConfig() {
    core::SlotConfig config =
        smallConfig(6, 5, 4, {{0, 0, 0, 0, 0}, {1, 1, 1, 1, 1}, {2, 3, 2, 3, 2}, {3, 2, 1, 0, 0}});
    config.reelIndent = 1;
    config.symbolFrequencies = {20, 15, 12, 9, 14, 6};
    config.symbolInfo[1].isWild = true;
    config.symbolInfo[1].clampPerReel = 1;
    config.symbolInfo[2].clampPerReel = 2;
    config.symbolInfo[2].clampTotal = 5;
    config.symbolInfo[3].clampPerReel = 1;
    config.symbolInfo[4].active = false;
    addSet(config, "Zeros", {0}, {0, 1, 3, 8, 20});
    addSet(config, "Threes", {3}, {0, 0, 2, 6, 15});
    addSet(config, "Fives", {5}, {0, 0, 4, 9, 30});
    addSet(config, "Twos", {2}, {0, 1, 2, 5, 10, 25}, SetsType::scatter, false);
    return config;
}

TEST(SpinSimulator, CapsCountedInLanesGiveTheSameSpinsAsCapsCountedPerSymbol) {
    // Eight capped symbols are more than the lanes hold; five more without weight draw nothing, so both machines
    // draw the same grids, one with its caps in lanes and one with them counted per symbol.
    core::SlotConfig inLanes = bindingCapsConfig();
    core::SlotConfig perSymbol = inLanes;
    for (int extra = 0; extra < 5; ++extra) {
        perSymbol.symbolFrequencies.push_back(0);
        core::SlotSymbolInfo& info = perSymbol.symbolInfo.emplace_back();
        info.clampPerReel = 1;
    }
    constexpr std::uint64_t SPINS = 20'000;
    for (core::pRNGs source : {core::pRNGs::RngMersenneTwister, core::pRNGs::RngNative}) {
        SCOPED_TRACE(core::toString(source));
        std::vector<SpinTally> tallies;
        for (const core::SlotConfig* config : {&inLanes, &perSymbol}) {
            auto simulator = SpinSimulator::create(*config, 0, static_cast<int>(config->lines.size()));
            ASSERT_TRUE(simulator.ok()) << simulator.error().message;
            tallies.push_back(runSimulation(simulator.value(), {source, 9, SPINS, 1}).tally);
        }
        EXPECT_EQ(tallies[0].totalWon, tallies[1].totalWon);
        EXPECT_EQ(tallies[0].sumOfSquares, tallies[1].sumOfSquares);
        EXPECT_EQ(tallies[0].bands, tallies[1].bands);
        EXPECT_EQ(tallies[0].occurrences, tallies[1].occurrences);
        EXPECT_EQ(tallies[0].first, tallies[1].first);
        EXPECT_GT(tallies[0].totalWon, 0U);
    }
}

TEST(SpinSimulator, RefusesWhatItCannotSimulate) {
    core::SlotConfig config = smallConfig(2, 3, 1, {{0, 0, 0}});
    addSet(config, "A", {0}, {0, 0, 5});
    // One way to make the valid configuration impossible to simulate, through the bet index, the
    // line count or a change to the machine, with a piece of the message that must name the
    // reason.
    struct Refusal {
        const char* name;
        int betIndex;
        int lines;
        std::function<void(core::SlotConfig&)> change;
        const char* message;
    };
    const Refusal refusals[] = {
        {"a bet index beyond the bets", 3, 1, [](core::SlotConfig&) {}, "bet index 3 names no bet"},
        {"more lines than the machine has", 0, 2, [](core::SlotConfig&) {}, "2 lines cannot be played"},
        {"a reel without weight", 0, 1,
         [](core::SlotConfig& c) {
             c.symbolFrequencies = {0, 0};
         },
         "add up to 0"},
        {"a reel that can draw nothing", 0, 1,
         [](core::SlotConfig& c) {
             c.symbolInfo[0].active = false;
             c.symbolInfo[1].active = false;
         },
         "no symbol can always be drawn"},
        {"a line through a row outside the reel", 0, 1,
         [](core::SlotConfig& c) {
             c.lines[0].positions = {0, 1, 0};
         },
         "outside the reel"},
    };
    for (const Refusal& refusal : refusals) {
        // Each case changes its own copy, so a refusal can come only from that case and not from
        // one before it.
        core::SlotConfig changed = config;
        refusal.change(changed);
        auto simulator = SpinSimulator::create(changed, refusal.betIndex, refusal.lines);
        ASSERT_FALSE(simulator.ok()) << refusal.name;
        // Only a part of the message is looked for, so the text around it may change without
        // breaking the test.
        EXPECT_NE(simulator.error().message.find(refusal.message), std::string::npos)
            << refusal.name << ": " << simulator.error().message;
    }
}

}  // namespace
}  // namespace wins
