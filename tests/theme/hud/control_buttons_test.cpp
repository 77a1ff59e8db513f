// The bet, max-bet and spin buttons: their pictures and whether a press gets
// through, for each state of the machine and for credits that cover the
// total bet, fall short of it, or cover it only with a win still counting.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "theme/hud/hud_fixture.h"

namespace hud_test {
namespace {

using core::SlotState;

// Credits measured against the total bet. In the last case they are one short, and a win of 1
// still counting makes up the difference.
enum class Purse { covers, fallsShort, coversWithWinCounting };
enum class Picture { enabled, disabled, stop };

class ControlButtons : public HudTest {
protected:
    // A count left from the row before is finished first, so its win cannot be added to the
    // credits set next. The new win comes last: TOTAL_BET - 1 held plus 1 counting gives exactly
    // TOTAL_BET.
    void fill(Purse purse) {
        scene_.purse->finishCreditCount();
        scene_.purse->credits = purse == Purse::covers ? TOTAL_BET : TOTAL_BET - 1;
        if (purse == Purse::coversWithWinCounting) scene_.purse->awardWin(1);
    }
    // Sets the state without a spin, then runs one frame in which the buttons take up the new
    // state.
    void enter(SlotState state) {
        scene_.slot->state = state;
        frames(1);
    }
    Picture picture(const engine::Button& button) const {
        const theme::SpriteRef& sprite = button.image()->sprite;
        if (sprite == enabledSprite_) return Picture::enabled;
        if (sprite == stopSprite_) return Picture::stop;
        // A picture that is none of the three fails here, yet the method still returns a value.
        // ASSERT cannot be used, as it needs a function returning void.
        EXPECT_EQ(sprite, disabledSprite_);
        return Picture::disabled;
    }
};

TEST_F(ControlButtons, PictureAndClickabilityFollowTheMachinesState) {
    // The two fields ending in Before lay down a history, and state and purse describe the frame
    // under test. The history matters because spinning and dirty keep what earlier frames left.
    struct Case {
        const char* name;
        SlotState before;
        Purse purseBefore;
        SlotState state;
        Purse purse;
        Picture betPicture;
        bool betClickable;
        Picture spinPicture;
        bool spinClickable;
    };
    const Case cases[] = {
        {"ready, covered", SlotState::ready, Purse::covers, SlotState::ready, Purse::covers, Picture::enabled, true,
         Picture::enabled, true},
        {"ready, short", SlotState::ready, Purse::covers, SlotState::ready, Purse::fallsShort, Picture::enabled, true,
         Picture::enabled, false},
        {"ready, covered by a win counting", SlotState::ready, Purse::fallsShort, SlotState::ready,
         Purse::coversWithWinCounting, Picture::enabled, true, Picture::enabled, true},
        {"playingwins, covered", SlotState::snapping, Purse::covers, SlotState::playingwins, Purse::covers,
         Picture::enabled, true, Picture::enabled, true},
        {"playingwins, short", SlotState::snapping, Purse::covers, SlotState::playingwins, Purse::fallsShort,
         Picture::enabled, true, Picture::enabled, false},
        {"playingwins, covered by a win counting", SlotState::ready, Purse::fallsShort, SlotState::playingwins,
         Purse::coversWithWinCounting, Picture::enabled, true, Picture::enabled, true},
        // While the reels turn the spin button stops them, and keeps the clickability it had.
        {"spinning, was covered", SlotState::ready, Purse::covers, SlotState::spinning, Purse::fallsShort,
         Picture::disabled, false, Picture::stop, true},
        {"spinning, was short", SlotState::ready, Purse::fallsShort, SlotState::spinning, Purse::covers,
         Picture::disabled, false, Picture::stop, false},
        {"snapping", SlotState::ready, Purse::covers, SlotState::snapping, Purse::covers, Picture::disabled, false,
         Picture::disabled, false},
        // Dirty leaves every button as it was.
        {"dirty after snapping", SlotState::snapping, Purse::covers, SlotState::dirty, Purse::covers, Picture::disabled,
         false, Picture::disabled, false},
        {"dirty after ready, short", SlotState::ready, Purse::fallsShort, SlotState::dirty, Purse::covers,
         Picture::enabled, true, Picture::enabled, false},
        {"dirty after spinning", SlotState::spinning, Purse::covers, SlotState::dirty, Purse::covers, Picture::disabled,
         false, Picture::stop, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A ready frame first, so that every row starts from the same clickability.
        fill(c.purseBefore);
        // Traced for "spinning, was short": this frame makes the spin button unclickable, the
        // purse is then filled, and the spinning frame shows the stop picture but keeps the button
        // unclickable.
        enter(SlotState::ready);
        enter(c.before);
        // Changed with no frame in between, so the buttons meet the new purse and the new state
        // together.
        fill(c.purse);
        enter(c.state);
        // Both bet buttons share one expectation, and unlike the spin button they stay clickable
        // when the credits fall short.
        for (const engine::Button* bet : {scene_.betButton, scene_.maxBetButton}) {
            EXPECT_EQ(picture(*bet), c.betPicture);
            EXPECT_EQ(bet->isClickable(), c.betClickable);
        }
        EXPECT_EQ(picture(*scene_.spinButton), c.spinPicture);
        EXPECT_EQ(scene_.spinButton->isClickable(), c.spinClickable);
    }
}

TEST_F(ControlButtons, ARealSpinGreysTheBetButtonsAndShowsStopUntilTheReelsRest) {
    // Here the machine goes through its states by itself, which ties the hand-set states of the
    // table to a real spin.
    scene_.slot->spinWithResult(NO_SHELLS, false);
    frames(1);
    EXPECT_EQ(picture(*scene_.betButton), Picture::disabled);
    EXPECT_EQ(picture(*scene_.spinButton), Picture::stop);
    EXPECT_TRUE(scene_.spinButton->click()) << "a press while the reels turn reaches the binding that stops them";

    runUntilRest();
    // The buttons are brought up to date in a frame, so one more runs after the reels have come to
    // rest.
    frames(1);
    EXPECT_EQ(picture(*scene_.maxBetButton), Picture::enabled);
    EXPECT_TRUE(scene_.maxBetButton->isClickable());
    EXPECT_EQ(picture(*scene_.spinButton), Picture::enabled);
    // Needs credits that still cover the total bet after the spin has taken its own.
    EXPECT_TRUE(scene_.spinButton->isClickable());
}

}  // namespace
}  // namespace hud_test
