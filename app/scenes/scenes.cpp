#include "app/scenes/scenes.h"

#include "app/scenes/sorting_layers.h"
#include "engine/draw/sorting_layers.h"
#include "engine/loop/engine.h"

namespace sandcove {

engine::SortingLayers gameSortingLayers() {
    return {BACKGROUND_LAYER, "Default", FRAME_LAYER, GAUGES_LAYER, EFFECTS_LAYER};
}

namespace {

engine::SceneBuilder announced(int index, void (*build)(engine::Engine&)) {
    return [index, build](engine::Engine& engine) {
        OnSceneLoading.raise(index);
        build(engine);
    };
}

}  // namespace

void registerScenes(engine::Engine& engine) {
    engine.registerScene(SLOT_SCENE, announced(SLOT_SCENE, buildSlotScene));
    engine.registerScene(WHEEL_SCENE, announced(WHEEL_SCENE, buildWheelScene));
    engine.registerScene(DEMO_SCENE, announced(DEMO_SCENE, buildDemoScene));
}

}  // namespace sandcove
