// The real slot scene, loaded with fixed seeds and run past its first frames, for the benchmarks of its frames.
#pragma once

#include "app/scenes/scenes.h"
#include "core/rng_manager.h"
#include "core/slot.h"
#include "engine/base/random.h"
#include "engine/loop/engine.h"
#include "theme/machine_lookup.h"

struct SlotScene {
    engine::Engine engine;
    // The machine's controller; nullptr when the scene has none.
    core::Slot* slot = nullptr;

    SlotScene() {
        engine::Random::initState(1);
        core::RNGManager::seed(1);
        sandcove::registerScenes(engine);
        engine.loadScene(sandcove::SLOT_SCENE);
        engine::SceneObject* machine = engine.findObject(theme::MACHINE_NAME);
        slot = machine != nullptr ? machine->getComponent<core::Slot>() : nullptr;
        engine.runFrames(2);
    }
};
