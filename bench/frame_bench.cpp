// One frame of the engine over a scene of many objects, each with a component
// that updates every frame.
#include <benchmark/benchmark.h>

#include "engine/loop/engine.h"

namespace {

class Drifter : public engine::Component {
protected:
    void onUpdate() override {
        engine::Vec3 position = transform().localPosition();
        position.y += engine().time().deltaTime;
        transform().setLocalPosition(position);
    }
};

void frameOverUpdatingObjects(benchmark::State& state) {
    engine::Engine engine;
    auto count = static_cast<int>(state.range(0));
    // Ten parents of a hundred children each, as a scene is usually nested.
    for (int group = 0; group < count / 100; ++group) {
        engine::SceneObject& parent = engine.createObject("group" + std::to_string(group));
        for (int i = 0; i < 100; ++i) {
            engine.createObject("object" + std::to_string(i), &parent).addComponent<Drifter>();
        }
    }
    engine.runFrame();
    for (auto _ : state) engine.runFrame();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(frameOverUpdatingObjects)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
