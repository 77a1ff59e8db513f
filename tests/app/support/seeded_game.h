// The game's scenes on a test engine, started as `sandcove play --seed` starts them: the engine's draw and the
// shared Mersenne generator seeded, every scene registered, the slot scene loaded.
#pragma once

#include <cstdint>

#include "app/scenes/scenes.h"
#include "core/rng_manager.h"
#include "engine/base/random.h"
#include "engine/loop/engine.h"

namespace apptest {

inline void startSeededGame(engine::Engine& engine, std::int32_t seed) {
    engine::Random::initState(seed);
    core::RNGManager::seed(static_cast<std::uint32_t>(seed));
    sandcove::registerScenes(engine);
    engine.loadScene(sandcove::SLOT_SCENE);
}

}  // namespace apptest
