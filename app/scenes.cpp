#include "app/scenes.h"

#include <cstdlib>

#include "engine/loop/engine.h"

namespace sandcove {

std::filesystem::path assetsDirectory() {
    const char* configured = std::getenv("SANDCOVE_ASSETS");
    if (configured != nullptr && *configured != '\0') return configured;
    return SANDCOVE_ASSETS_DIR;
}

void registerScenes(engine::Engine& engine) {
    engine.registerScene(SLOT_SCENE, buildSlotScene);
    // The lucky wheel comes with its own scene; until then its index leads back to the slot.
    engine.registerScene(WHEEL_SCENE, buildSlotScene);
}

}  // namespace sandcove
