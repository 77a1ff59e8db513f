// One whole spin of a five-reel machine of height 5, from the spin to rest,
// on the fixed-step clock.
#include <benchmark/benchmark.h>

#include "core/slot.h"
#include "engine/base/random.h"
#include "engine/loop/engine.h"
#include "wins/machine_build.h"

namespace {

void wholeSpinOfFiveByFive(benchmark::State& state) {
    engine::Random::initState(1);
    engine::Engine engine;
    auto machine = wins::loadMachine(engine, SANDCOVE_FIXTURES "/machines/five_by_five.json");
    if (!machine.ok()) {
        state.SkipWithError("the five-by-five machine file does not load");
        return;
    }
    auto* slot = machine.value()->getComponent<core::Slot>();
    slot->usePool = true;
    engine.runFrame();
    long long frames = 0;
    for (auto _ : state) {
        slot->spin(true);
        do {
            engine.runFrame();
            ++frames;
        } while (slot->state == core::SlotState::spinning || slot->state == core::SlotState::snapping);
        // A paying spin leaves the win display running; end it so the next spin starts from ready.
        if (slot->state == core::SlotState::playingwins) slot->setState(core::SlotState::ready);
    }
    state.counters["frames_per_spin"] =
        benchmark::Counter(static_cast<double>(frames) / static_cast<double>(state.iterations()));
}
BENCHMARK(wholeSpinOfFiveByFive)->Unit(benchmark::kMicrosecond);

}  // namespace
