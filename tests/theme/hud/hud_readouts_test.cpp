// The HUD's readouts through the states of the machine: what it shows at
// start, while the reels spin, while they stop, while a win is presented and
// once the machine is ready again; the grouped form of play money; and which
// readouts change only when their update is asked for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "theme/hud/hud_fixture.h"

namespace hud_test {
namespace {

using core::SlotState;

// The amount a grouped readout shows.
int amountOf(std::string text) {
    std::erase(text, ',');
    return std::stoi(text);
}

class SandcoveGuiReadouts : public HudTest {
protected:
    const std::string& won() const { return scene_.hud->won->text; }
    const std::string& winReadout() const { return scene_.hud->winReadout->text; }
    const std::string& credits() const { return scene_.hud->credits->text; }
    std::vector<std::string> pots() const {
        return {scene_.hud->scatter5->text, scene_.hud->scatter6->text, scene_.hud->scatter7->text};
    }
};

TEST_F(SandcoveGuiReadouts, StartShowsBetLinesCreditsLevelAndPotsAndNoWin) {
    EXPECT_EQ(scene_.hud->bet->text, "4");
    EXPECT_EQ(scene_.hud->lines->text, "2");
    EXPECT_EQ(credits(), "5,000");
    EXPECT_EQ(scene_.hud->level->text, "1");
    EXPECT_EQ(pots(), (std::vector<std::string>{"1,000", "10,000", "100,000"}));
    // Ready: the last win is not shown.
    EXPECT_EQ(won(), "");
    EXPECT_EQ(winReadout(), "");
}

TEST_F(SandcoveGuiReadouts, PlayMoneyReadsWithCommasAndNoCurrencySign) {
    struct Case {
        int amount;
        const char* shown;
    };
    const Case cases[] = {{1000, "1,000"}, {10000, "10,000"}, {100000, "100,000"},   {1043, "1,043"},
                          {0, "0"},        {999, "999"},      {1234567, "1,234,567"}};
    for (const Case& c : cases) {
        scene_.scatters->scatters = {c.amount, c.amount + 1, c.amount + 2};
        scene_.hud->updateScatters();
        EXPECT_EQ(pots()[0], c.shown) << c.amount;
        scene_.purse->credits = c.amount;
        scene_.hud->updateCredits();
        EXPECT_EQ(credits(), c.shown) << c.amount;
    }
    // Pot i goes to scatter5, scatter6 and scatter7 in turn.
    scene_.scatters->scatters = {5, 6, 7};
    scene_.hud->updateScatters();
    EXPECT_EQ(pots(), (std::vector<std::string>{"5", "6", "7"}));
}

TEST_F(SandcoveGuiReadouts, ALosingSpinWishesGoodLuckWhileTheReelsTurnThenShowsNoWin) {
    scene_.slot->spinWithResult(NO_SHELLS, false);
    frames(1);
    EXPECT_EQ(won(), "GOOD LUCK!");
    EXPECT_EQ(winReadout(), "");
    EXPECT_EQ(credits(), "5,000") << "the credits readout refreshes only while a win is presented";

    runUntilRest();
    frames(1);
    ASSERT_EQ(scene_.slot->state, SlotState::ready);
    EXPECT_EQ(won(), "");
    EXPECT_EQ(winReadout(), "");
}

TEST_F(SandcoveGuiReadouts, TheWinIsBlankWhileTheReelsAreStoppedEarlyAndInTheDirtyState) {
    scene_.slot->spinWithResult(NO_SHELLS, false);
    frames(1);
    ASSERT_EQ(won(), "GOOD LUCK!");
    scene_.slot->spin(false);
    ASSERT_EQ(scene_.slot->state, SlotState::snapping);
    frames(1);
    EXPECT_EQ(won(), "");

    runUntilRest();
    scene_.slot->spinWithResult(NO_SHELLS, false);
    frames(1);
    ASSERT_EQ(won(), "GOOD LUCK!");
    scene_.slot->state = SlotState::dirty;
    frames(1);
    EXPECT_EQ(won(), "");
    EXPECT_EQ(winReadout(), "");
}

TEST_F(SandcoveGuiReadouts, AWinShowsAtOnceWhileTheCreditsCountUpAndTheWinTextAlternatesWithBlank) {
    spinToRest(SHELLS_ON_BOTH_LINES);
    ASSERT_EQ(scene_.slot->state, SlotState::playingwins);
    runUntilWinShown();
    EXPECT_EQ(won(), "40");
    EXPECT_EQ(winReadout(), "3 SHELL ON LINE 1 PAYS 20");

    // The credits climb from the credits after the bet to the credits with the whole win, one frame at a time.
    const int afterBet = START_CREDITS - TOTAL_BET;
    std::vector<std::string> readouts{scene_.hud->winReadout->text};
    int previous = afterBet - 1;
    bool sawPartOfTheWin = false;
    for (int frame = 0; frame < 5 * 60; ++frame) {
        // The HUD shows the count-up as it stands in its update, before the frame's tweens advance.
        const int counted = scene_.purse->totalCreditsReadout();
        frames(1);
        const int shown = amountOf(credits());
        EXPECT_EQ(shown, counted) << "frame " << frame;
        EXPECT_GE(shown, previous);
        sawPartOfTheWin = sawPartOfTheWin || (shown > afterBet && shown < afterBet + WIN);
        previous = shown;
        EXPECT_EQ(won(), "40") << "frame " << frame;
        if (readouts.back() != winReadout()) readouts.push_back(winReadout());
    }
    EXPECT_TRUE(sawPartOfTheWin);
    EXPECT_EQ(credits(), "5,036");
    // Line 1, a blank pause, line 2, a blank pause, line 1 again.
    EXPECT_EQ(readouts, (std::vector<std::string>{"3 SHELL ON LINE 1 PAYS 20", "", "3 SHELL ON LINE 2 PAYS 20", "",
                                                  "3 SHELL ON LINE 1 PAYS 20"}));

    // A bet change ends the presentation: ready again, and the last win is not shown.
    scene_.purse->incBetPerLine();
    frames(1);
    EXPECT_EQ(won(), "");
    EXPECT_EQ(winReadout(), "");
}

TEST_F(SandcoveGuiReadouts, NothingRefreshesWhilePlayingWinsBeforeTheFirstWinIsShown) {
    // No spin was evaluated, so the display has no win to show.
    scene_.scatters->setEnabled(false);
    scene_.scatters->scatters[0] = 2000;
    scene_.slot->setState(SlotState::playingwins);
    frames(3);
    ASSERT_EQ(scene_.wins->currentWin, nullptr);
    EXPECT_EQ(pots()[0], "1,000");

    scene_.slot->setState(SlotState::ready);
    frames(1);
    EXPECT_EQ(pots()[0], "2,000");
}

TEST_F(SandcoveGuiReadouts, BetLinesAndLevelChangeOnScreenOnlyThroughTheirUpdates) {
    scene_.purse->incBetPerLine();   // 5 per line on 2 lines
    scene_.purse->incLinesPlayed();  // past the last line: 1
    scene_.leveling->AwardXp(50);    // level 2
    frames(2);
    EXPECT_EQ(scene_.hud->bet->text, "4");
    EXPECT_EQ(scene_.hud->lines->text, "2");
    EXPECT_EQ(scene_.hud->level->text, "1");

    scene_.hud->updateBet();
    EXPECT_EQ(scene_.hud->bet->text, "5");
    scene_.hud->updateLines();
    EXPECT_EQ(scene_.hud->lines->text, "1");
    scene_.hud->updateLevel();
    EXPECT_EQ(scene_.hud->level->text, "2");
}

}  // namespace
}  // namespace hud_test
