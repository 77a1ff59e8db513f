// Tween advancing: many count-ups under way at once, and reels that chain
// one short move after another from the completion callbacks.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/loop/engine.h"

namespace {

void advanceRunningCounts(benchmark::State& state) {
    engine::TweenRunner tweens;
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<int> values(count, 0);
    for (int& value : values) tweens.animateInt(value, 1'000'000, 1e9F, nullptr);
    for (auto _ : state) {
        tweens.advance(1.0F / 60.0F);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(count));
}
BENCHMARK(advanceRunningCounts)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A reel that starts its next three-frame step when the last one lands.
struct SteppingReel {
    engine::TweenRunner* tweens;
    engine::SceneObject* reel;
    void step() {
        tweens->moveY(*reel, -1, 3.0F / 60.0F, engine::Ease::linear, [this] { step(); });
    }
};

void chainReelSteps(benchmark::State& state) {
    engine::Engine engine;
    engine::TweenRunner& tweens = engine.tweens();
    std::vector<SteppingReel> reels;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) reels.push_back({&tweens, &engine.createObject("reel" + std::to_string(i))});
    for (SteppingReel& reel : reels) reel.step();
    for (auto _ : state) tweens.advance(1.0F / 60.0F);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(chainReelSteps)->Arg(5)->Arg(100)->Unit(benchmark::kNanosecond);

}  // namespace
