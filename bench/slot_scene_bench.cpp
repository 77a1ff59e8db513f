// A headless frame of the slot scene: while the reels spin, and while the
// wins of a paid spin are shown.
#include <benchmark/benchmark.h>

#include "slot_scene_fixture.h"

namespace {

void slotSceneFrameWhileSpinning(benchmark::State& state) {
    SlotScene scene;
    if (scene.slot == nullptr) {
        state.SkipWithError("the slot scene has no machine");
        return;
    }
    for (auto _ : state) {
        if (scene.slot->state != core::SlotState::spinning) {
            scene.slot->setState(core::SlotState::ready);
            scene.slot->spin(true);
        }
        scene.engine.runFrame();
    }
}
BENCHMARK(slotSceneFrameWhileSpinning)->Unit(benchmark::kMicrosecond);

void slotSceneFrameWhileShowingWins(benchmark::State& state) {
    SlotScene scene;
    if (scene.slot == nullptr) {
        state.SkipWithError("the slot scene has no machine");
        return;
    }
    // Shells on the middle row pay several lines; the display then cycles until the next spin.
    scene.slot->spinWithResult({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, 0, 2}, {3, 0, 1}}, true);
    while (scene.slot->state == core::SlotState::spinning) scene.engine.runFrame();
    if (scene.slot->state != core::SlotState::playingwins) {
        state.SkipWithError("the supplied spin paid nothing");
        return;
    }
    for (auto _ : state) scene.engine.runFrame();
}
BENCHMARK(slotSceneFrameWhileShowingWins)->Unit(benchmark::kMicrosecond);

}  // namespace
