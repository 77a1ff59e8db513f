// The credits readout during a win's count-up, and the balance the HUD
// stores meanwhile: the readout climbs with the count-up, while "_credits"
// holds every credit the player owns, the win still counting included, so a
// game closed in the middle of a count-up loses none of it.
#include <gtest/gtest.h>

#include <string>

#include "engine/text/culture_format.h"
#include "engine/ui/text.h"
#include "theme/hud/hud_fixture.h"
#include "theme/play_money.h"

namespace hud_test {
namespace {

constexpr const char* CREDITS_KEY = core::SlotCredits::CREDITS_KEY;

class SandcoveGuiCredits : public HudTest {};

TEST_F(SandcoveGuiCredits, DuringTheCountUpTheStoreHoldsTheOwnedCreditsAndIsNotWrittenAgain) {
    spinToRest(SHELLS_ON_BOTH_LINES);
    ASSERT_EQ(scene_.purse->queue, WIN);
    // The pots would store themselves every frame; hold them still so that only the HUD can write.
    scene_.scatters->setEnabled(false);
    ASSERT_TRUE(settings().save().ok());

    const int owned = START_CREDITS - TOTAL_BET + WIN;
    bool countedPartWay = false;
    for (int frame = 0; frame < 4 * 60; ++frame) {
        // The HUD shows the count-up as it stands in its update, before the frame's tweens advance.
        const int readout = scene_.purse->totalCreditsReadout();
        frames(1);
        if (scene_.wins->currentWin == nullptr) continue;
        countedPartWay = countedPartWay || readout < owned;
        EXPECT_EQ(scene_.hud->credits->text, engine::formatGroupedInteger(readout, "en-US")) << "frame " << frame;
        EXPECT_EQ(settings().getInt(CREDITS_KEY, -1), owned) << "frame " << frame;
        ASSERT_FALSE(settings().isDirty()) << "frame " << frame << ": a steady balance was written again";
    }
    EXPECT_TRUE(countedPartWay);
    EXPECT_EQ(scene_.hud->credits->text, engine::formatGroupedInteger(owned, "en-US"));
}

TEST_F(SandcoveGuiCredits, ClosingTheGameDuringACountUpKeepsTheWholeWin) {
    spinToRest(SHELLS_ON_BOTH_LINES);
    runUntilWinShown();
    frames(30);
    ASSERT_GT(scene_.purse->countingQueue, 0);
    ASSERT_LT(scene_.purse->countingQueue, WIN);

    relaunch();
    EXPECT_EQ(scene_.purse->credits, START_CREDITS - TOTAL_BET + WIN);
    EXPECT_EQ(scene_.hud->credits->text, "5,036");
}

TEST_F(SandcoveGuiCredits, ABalanceStoredBehindTheHudsBackIsPutRightAtTheNextRefresh) {
    settings().setInt(CREDITS_KEY, 1);
    scene_.hud->updateCredits();
    EXPECT_EQ(settings().getInt(CREDITS_KEY, -1), START_CREDITS);
}

TEST_F(SandcoveGuiCredits, ABonusCountedUpWhileTheMachineIsReadyClimbsOnTheReadoutToItsEnd) {
    frames(1);
    ASSERT_EQ(scene_.slot->state, core::SlotState::ready);
    scene_.purse->awardBonus(2000, true);
    frames(30);
    const std::string partWay = scene_.hud->credits->text;
    EXPECT_NE(partWay, theme::formatPlayMoney(START_CREDITS));
    EXPECT_NE(partWay, theme::formatPlayMoney(START_CREDITS + 2000));
    frames(4 * 60);
    EXPECT_EQ(scene_.hud->credits->text, theme::formatPlayMoney(START_CREDITS + 2000));
}

}  // namespace
}  // namespace hud_test
