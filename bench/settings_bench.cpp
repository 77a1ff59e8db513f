// Cost of reading and setting stored settings in memory, as the game does
// several times a frame. One iteration is 10,000 set-and-get pairs over keys
// shaped like the game's (short ones and machine-prefixed long ones); no disk.
#include "engine/store/settings.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>

namespace {

constexpr int PAIRS_PER_ITERATION = 10000;

const std::array<std::string, 12> KEYS = {
    "_credits",
    "CurrentXP",
    "Scatter5",
    "Scatter6",
    "Scatter7",
    "credits",
    "KO_SPINSCOUNT",
    "ClassicMachine_betPerLineIndex",
    "ClassicMachine_betPerLine",
    "ClassicMachine_linesPlayed",
    "ClassicMachine_betsPerLine0",
    "ClassicMachine_betsPerLine1",
};

void settingsSetAndGetPairs(benchmark::State& state) {
    engine::Settings settings;
    for (const std::string& key : KEYS) settings.setInt(key, 0);
    int32_t value = 0;
    for (auto _ : state) {
        for (int pair = 0; pair < PAIRS_PER_ITERATION; ++pair) {
            const std::string& key = KEYS[static_cast<size_t>(pair) % KEYS.size()];
            settings.setInt(key, ++value);
            benchmark::DoNotOptimize(settings.getInt(key));
        }
    }
    state.SetItemsProcessed(state.iterations() * PAIRS_PER_ITERATION);
}
BENCHMARK(settingsSetAndGetPairs);

}  // namespace
