// Speed of reading a machine file's text, in bytes per second, for files of long lists.
//
//   MachineReadLongLists/<entries>   readMachineText of a machine with <entries> paylines and as many runs in its
//                                    edsave record (about 60 bytes per entry: 15 MB at 262144 entries, near the
//                                    16 MiB a file may have). The time per entry stays the same as the lists
//                                    grow (the fitted complexity is N): reading is linear in the file's length.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "core/machine_file.h"

namespace {

// A machine whose paylines and edsave runs are lists of `entries` objects each.
std::string machineOfLongLists(int entries) {
    std::string text = R"({"name": "Long", "numberOfReels": 5, "lines": [)";
    for (int i = 0; i < entries; ++i) {
        if (i > 0) text += ", ";
        text += R"({"positions": [0, 1, 2, 1, 0]})";
    }
    text += R"(], "edsave": {"runs": [)";
    for (int i = 0; i < entries; ++i) {
        if (i > 0) text += ", ";
        text += R"({"spins": )" + std::to_string(i) + R"(, "won": 0.5})";
    }
    text += "]}}";
    return text;
}

void MachineReadLongLists(benchmark::State& state) {
    const std::string text = machineOfLongLists(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        core::MachineResult<core::MachineFile> read = core::readMachineText(text, ".");
        if (!read) {
            state.SkipWithError(core::describe(read.error().front()).c_str());
            return;
        }
        benchmark::DoNotOptimize(read.value().slot.lines.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(MachineReadLongLists)
    ->RangeMultiplier(8)
    ->Range(1 << 9, 1 << 18)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace
