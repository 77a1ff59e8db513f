#include "app/scenes.h"

#include "engine/loop/engine.h"

namespace sandcove {

void registerScenes(engine::Engine& engine) {
    engine.registerScene(SLOT_SCENE, buildSlotScene);
    // The lucky wheel comes with its own scene; until then its index leads back to the slot.
    engine.registerScene(WHEEL_SCENE, buildSlotScene);
}

}  // namespace sandcove
