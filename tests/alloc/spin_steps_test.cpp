#include <gtest/gtest.h>

#include "core/slot.h"
#include "core/slot_reel.h"
#include "core/support/test_machine.h"
#include "engine/base/random.h"
#include "support/allocation_counter.h"

namespace core {
namespace {

std::size_t countObjects(const engine::SceneObject& object) {
    std::size_t count = 1;
    for (std::size_t i = 0; i < object.childCount(); ++i) count += countObjects(object.child(i));
    return count;
}

TEST(SpinningSteps, CreateNoObjectAndMakeNoHeapAllocationWithPools) {
    engine::Random::initState(3);
    engine::Engine engine;
    Slot& slot = *testsupport::buildTestMachine(engine, 8, [](Slot& s) {
                      s.numberOfReels = 5;
                      s.reelHeight = 5;
                      s.lines = {{{1, 1, 1, 1, 1}}};
                      s.symbolInfo.resize(8);
                      s.symbolInfo[7].clampPerReel = 1;
                      s.symbolInfo[7].clampTotal = 3;
                  }).slot;
    engine.runFrame();
    // A first spin brings every list and pool to its working size.
    slot.spin(false);
    testsupport::runUntilRest(engine, slot);
    std::size_t objects = countObjects(slot.object());

    slot.spin(false);
    testsupport::AllocationCounter counter;
    // The first reel steps for 0.5 s and eases for 0.5 s: within 50 frames no
    // reel comes to rest, so only steps (and the first final steps) run.
    engine.runFrames(50);
    EXPECT_EQ(counter.count(), 0U);
    EXPECT_EQ(slot.state, SlotState::spinning);
    EXPECT_EQ(countObjects(slot.object()), objects);
}

}  // namespace
}  // namespace core
