#include <gtest/gtest.h>

#include "app/scenes/scenes.h"
#include "core/rng_manager.h"
#include "core/slot.h"
#include "engine/base/random.h"
#include "engine/loop/engine.h"
#include "support/allocation_counter.h"
#include "theme/machine_lookup.h"

namespace sandcove {
namespace {

TEST(SlotSceneFrame, WhileTheReelsSpinMakesNoHeapAllocation) {
    engine::Random::initState(2);
    core::RNGManager::seed(2);
    engine::Engine engine;
    registerScenes(engine);
    engine.loadScene(SLOT_SCENE);
    engine::SceneObject* machine = engine.findObject(theme::MACHINE_NAME);
    ASSERT_NE(machine, nullptr);
    auto& slot = *machine->getComponent<core::Slot>();
    engine.runFrame();
    // A first spin brings every list, pool and text to its working size.
    slot.spin(false);
    while (slot.state == core::SlotState::spinning) engine.runFrame();
    slot.setState(core::SlotState::ready);

    slot.spin(false);
    testsupport::AllocationCounter counter;
    // The first reel steps for 0.7 s: 40 frames are all spinning frames.
    engine.runFrames(40);
    EXPECT_EQ(counter.count(), 0U);
    EXPECT_EQ(slot.state, core::SlotState::spinning);
}

}  // namespace
}  // namespace sandcove
