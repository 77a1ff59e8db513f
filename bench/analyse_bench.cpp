// Speed and memory of the exact analysis of `sandcove analyse`: wall time per analysis of a whole machine at its
// first bet on every line, on the threads the analysis takes, and the most memory it held at once.
//
//   AnalyseExactly/<machine>   the shipped assets/machines/sandcove.json and bench/machines/sandcove_shape.json
//                              (five reels of five rows, window of three, twenty lines, twelve symbols)
//
// Counters: peak_MiB is the analysis's own accounting of what its tables hold (ExactAnalysis::peakBytes, the figure
// `analyse` prints and checks against --memory), not the process's resident size; states is the most states a walk
// held between two reels.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "core/machine_file.h"
#include "returns/exact/exact_analysis.h"

namespace {

const std::string SHIPPED_MACHINE = SANDCOVE_FIXTURES "/../../assets/machines/sandcove.json";
const std::string BENCH_MACHINE = SANDCOVE_FIXTURES "/../../bench/machines/sandcove_shape.json";

void AnalyseExactly(benchmark::State& state, const std::string& file) {
    auto machine = core::readMachineFile(file);
    if (!machine) {
        state.SkipWithError(("cannot read " + file).c_str());
        return;
    }
    const core::SlotConfig& config = machine.value().slot;
    std::size_t peakBytes = 0;
    std::size_t states = 0;
    for (auto _ : state) {
        auto analysis = wins::analyseExactly(config, 0, static_cast<int>(config.lines.size()));
        if (!analysis) {
            state.SkipWithError(analysis.error().message.c_str());
            return;
        }
        benchmark::DoNotOptimize(analysis.value().meanWin);
        peakBytes = std::max(peakBytes, analysis.value().peakBytes);
        states = analysis.value().largestStateCount;
    }
    state.counters["peak_MiB"] = static_cast<double>(peakBytes) / (1024.0 * 1024.0);
    state.counters["states"] = static_cast<double>(states);
}

BENCHMARK_CAPTURE(AnalyseExactly, sandcove, SHIPPED_MACHINE)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(AnalyseExactly, sandcove_shape, BENCH_MACHINE)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
