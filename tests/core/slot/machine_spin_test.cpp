#include <gtest/gtest.h>

#include "core/rng_manager.h"
#include "core/slot.h"
#include "core/slot_credits.h"
#include "core/slot_reel.h"
#include "core/support/event_recorder.h"
#include "core/support/test_machine.h"
#include "wins/machine_build.h"

namespace core {
namespace {

Slot& load(engine::Engine& engine, const char* file) { return testsupport::loadFixtureMachine(engine, file); }

TEST(MachineSpins, LandingScattersAreAnnouncedHalfWayThroughEachFinalStep) {
    RNGManager::seed(5);
    testsupport::EventRecorder recorder;
    engine::Engine engine;
    Slot& slot = load(engine, "three_reel.json");
    recorder.clear();
    // Pearls (symbol 2) are the scatter set: one lands on reel 1 and one on reel 3.
    slot.spinWithResult({{0, 2, 0}, {0, 0, 0}, {1, 0, 2}}, false);
    testsupport::runUntilRest(engine, slot);

    std::vector<std::string> reelEvents;
    for (const std::string& event : recorder.events()) {
        if (event.rfind("OnReel", 0) == 0 || event.rfind("OnScatterSymbolLanded", 0) == 0) reelEvents.push_back(event);
    }
    // Reel r lands after 15 r steps of 0.033 s, 5 ms before reel r - 1 rests at the end of its 0.5 s final step.
    std::vector<std::string> expected = {"OnReelLand 1",
                                         "OnScatterSymbolLanded art/pearl.svg 1",
                                         "OnReelLand 2",
                                         "OnReelDoneSpinning 1",
                                         "OnReelLand 3",
                                         "OnReelDoneSpinning 2",
                                         "OnScatterSymbolLanded art/pearl.svg 2",
                                         "OnReelDoneSpinning 3"};
    EXPECT_EQ(reelEvents, expected);
    EXPECT_EQ(recorder.events().front(), "OnSpinBegin none");
}

TEST(MachineSpins, AFiveByFiveMachineSpinsManyTimesWithItsEventsInOrder) {
    RNGManager::seed(9);
    testsupport::EventRecorder recorder;
    engine::Engine engine;
    Slot& slot = load(engine, "five_by_five.json");
    int credits = slot.refs.credits->totalCredits();
    for (int spin = 0; spin < 30; ++spin) {
        recorder.clear();
        slot.spin(false);
        testsupport::runUntilRest(engine, slot);
        ASSERT_NE(slot.state, SlotState::spinning);
        std::vector<std::string> lands = recorder.starting("OnReelLand");
        ASSERT_EQ(lands.size(), 5U) << "spin " << spin;
        // Events number the reels from 1, while the machine's reel keys start at 0.
        for (int reel = 1; reel <= 5; ++reel) EXPECT_EQ(lands[reel - 1], "OnReelLand " + std::to_string(reel));
        // The trailing space keeps out events whose longer names merely begin with OnSpinDone.
        EXPECT_EQ(recorder.starting("OnSpinDone ").size(), 1U);
        EXPECT_EQ(recorder.starting("OnAllWinsComputed").size(), 1U);
        for (int key = 0; key < 5; ++key) EXPECT_EQ(slot.reels[key]->symbols.size(), 5U);
        // A winning spin comes to rest in playingwins; the machine is put back to ready before the
        // next spin starts.
        if (slot.state == SlotState::playingwins) slot.setState(SlotState::ready);
    }
    EXPECT_NE(slot.refs.credits->totalCredits(), credits);
}

}  // namespace
}  // namespace core
