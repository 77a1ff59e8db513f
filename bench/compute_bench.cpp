// The evaluation of a stopped five-reel machine: a 5 x 3 window, 20 played
// lines, for a grid that pays nothing and for a grid with several wins.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/slot.h"
#include "core/slot_reel.h"
#include "core/slot_symbol.h"
#include "engine/loop/engine.h"
#include "wins/machine_build.h"
#include "wins/slot_compute.h"

namespace {

// Symbols of the five-by-five machine.
constexpr int SHELL = 0;
constexpr int PINK = 1;
constexpr int CRAB = 2;
constexpr int ANCHOR = 3;
constexpr int WILD = 4;
constexpr int PEARL = 5;

// Rows 0 to 4 of every reel; the window is rows 1 to 3.
const std::vector<std::vector<int>> LOSING = {{SHELL, SHELL, PINK, CRAB, ANCHOR},
                                              {PINK, CRAB, ANCHOR, SHELL, PINK},
                                              {CRAB, ANCHOR, SHELL, PINK, CRAB},
                                              {ANCHOR, SHELL, PINK, CRAB, SHELL},
                                              {SHELL, PINK, CRAB, ANCHOR, PINK}};
// The outer index is the reel and the inner one the row, so each braced list is a reel read
// downwards, not a row of the window. Row 2, for example, reads shell, wild, shell, shell, crab
// across the five reels.
const std::vector<std::vector<int>> PAYING = {{SHELL, SHELL, SHELL, PEARL, ANCHOR},
                                              {PINK, SHELL, WILD, SHELL, PINK},
                                              {CRAB, SHELL, SHELL, PEARL, CRAB},
                                              {ANCHOR, CRAB, SHELL, SHELL, SHELL},
                                              {SHELL, PEARL, CRAB, SHELL, PINK}};

// Loading the machine and laying the grid happen once, outside the timed loop; only the evaluation
// is repeated, on symbols that stay the same.
void evaluate(benchmark::State& state, const std::vector<std::vector<int>>& grid) {
    engine::Engine engine;
    auto machine = wins::loadMachine(engine, SANDCOVE_FIXTURES "/machines/five_by_five.json");
    if (!machine.ok()) {
        state.SkipWithError("the five-by-five machine file does not load");
        return;
    }
    auto& slot = *machine.value()->getComponent<core::Slot>();
    auto& compute = *machine.value()->getComponent<wins::SlotCompute>();
    // This frame must come before the symbols are overwritten; no frame runs afterwards, so the
    // loop evaluates the grid as written.
    engine.runFrame();
    for (std::size_t key = 0; key < grid.size(); ++key) {
        for (std::size_t row = 0; row < grid[key].size(); ++row) {
            // Each reel needs a symbol for every row of the grid: PAYING[1][2], for instance, puts
            // 4 on row 2 of reel 1.
            slot.reels[static_cast<int>(key)]->symbols[row]->getComponent<core::SlotSymbol>()->symbolIndex =
                grid[key][row];
        }
    }
    int wins = 0;
    for (auto _ : state) {
        core::SlotWinSpin spin = compute.calculateAllLinesWins();
        benchmark::DoNotOptimize(spin);
        // Assigned, not added up, so the counter reports the line results of the last evaluation
        // whatever the number of iterations.
        wins = static_cast<int>(compute.lineResultData.size());
    }
    state.counters["wins"] = wins;
}

void evaluateLosingGrid(benchmark::State& state) { evaluate(state, LOSING); }
void evaluateGridWithSeveralWins(benchmark::State& state) { evaluate(state, PAYING); }
BENCHMARK(evaluateLosingGrid);
BENCHMARK(evaluateGridWithSeveralWins);

}  // namespace
