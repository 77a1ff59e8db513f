// Ads wait for a break in play: the themed machine's spin holds them off from
// the spin press until its win has been counted up, and the machine resting
// with its wins on show is a break.
#include <gtest/gtest.h>

#include <vector>

#include "app/scenes/play_under_way.h"
#include "app/support/seeded_game.h"
#include "core/slot.h"
#include "core/slot_credits.h"
#include "engine/loop/engine.h"
#include "engine/loop/interruptions.h"
#include "theme/machine_lookup.h"

namespace sandcove {
namespace {

const core::SuppliedResult SHELLS = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};

TEST(PlayUnderWay, ASlotSpinHoldsAdsOffUntilItsWinIsCountedUp) {
    engine::Engine engine;
    apptest::startSeededGame(engine, 5);
    addPlayUnderWay(engine);
    core::Slot* slot = theme::findMachine(engine);
    ASSERT_NE(slot, nullptr);
    std::vector<engine::InterruptionHold*> holds;
    engine.runFrame();
    EXPECT_TRUE(engine::atNaturalBreak(engine, holds));

    slot->spinWithResult(SHELLS, false);
    bool heldWhileTurning = true;
    while (slot->state == core::SlotState::spinning || slot->state == core::SlotState::snapping) {
        heldWhileTurning = heldWhileTurning && !engine::atNaturalBreak(engine, holds);
        engine.runFrame();
    }
    EXPECT_TRUE(heldWhileTurning);
    ASSERT_EQ(slot->state, core::SlotState::playingwins);
    ASSERT_NE(slot->refs.credits->queue, 0) << "the win should still be counting up";
    EXPECT_FALSE(engine::atNaturalBreak(engine, holds));
    while (slot->refs.credits->queue != 0) engine.runFrame();
    EXPECT_EQ(slot->state, core::SlotState::playingwins);
    EXPECT_TRUE(engine::atNaturalBreak(engine, holds));
}

}  // namespace
}  // namespace sandcove
