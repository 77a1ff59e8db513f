// Speed of the exact analysis of `sandcove analyse`, wall time per analysis of a whole machine at its first bet
// on every line, on the threads the analysis takes.
//
//   AnalyseExactly/<machine>   the shipped assets/machines/sandcove.json and bench/machines/sandcove_shape.json
//                              (five reels of five rows, window of three, twenty lines, twelve symbols)
#include <benchmark/benchmark.h>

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
    for (auto _ : state) {
        auto analysis = wins::analyseExactly(config, 0, static_cast<int>(config.lines.size()));
        if (!analysis) {
            state.SkipWithError(analysis.error().message.c_str());
            return;
        }
        benchmark::DoNotOptimize(analysis.value().meanWin);
    }
}

BENCHMARK_CAPTURE(AnalyseExactly, sandcove, SHIPPED_MACHINE)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(AnalyseExactly, sandcove_shape, BENCH_MACHINE)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
