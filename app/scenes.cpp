#include "app/scenes.h"

#include "app/slot_cabinet.h"
#include "engine/draw/sorting_layers.h"
#include "engine/loop/engine.h"

namespace sandcove {

engine::SortingLayers gameSortingLayers() {
    return {BACKGROUND_LAYER, "Default", FRAME_LAYER, GAUGES_LAYER, EFFECTS_LAYER};
}

void registerScenes(engine::Engine& engine) {
    engine.registerScene(SLOT_SCENE, buildSlotScene);
    // The lucky wheel comes with its own scene; until then its index leads back to the slot.
    engine.registerScene(WHEEL_SCENE, buildSlotScene);
}

}  // namespace sandcove
