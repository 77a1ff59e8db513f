// The out-of-coins offer in the assembled game: while it is shown it takes the player's taps and keys, so
// nothing reaches the slot beneath it; a key or a tap on a choice takes that choice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/play/autoplay.h"
#include "app/play/window_play.h"
#include "app/support/seeded_game.h"
#include "core/slot.h"
#include "core/slot_credits.h"
#include "engine/loop/engine.h"
#include "engine/loop/key.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_input.h"
#include "theme/machine_lookup.h"
#include "theme/out_of_coins_offer.h"

namespace sandcove {
namespace {

class CoinOfferInTheGame : public testing::Test {
protected:
    CoinOfferInTheGame() {
        apptest::startSeededGame(engine_, 5);
        engine::SceneObject& driver = engine_.createObject("Autoplay");
        autoplay_ =
            &driver.addComponent<Autoplay>(std::vector<ScriptedPress>{}, nullptr, std::string(theme::MACHINE_NAME));
        engine_.runFrame();
        slot_ = theme::findMachine(engine_);
        offer_ = engine_.findFirst<theme::OutOfCoinsOffer>();
        // Three credits on every line: too few for a spin.
        slot_->refs.credits->credits = 3;
        while (slot_->refs.credits->linesPlayed != 20) slot_->refs.credits->incLinesPlayed();
        engine_.runFrame();
    }

    void key(engine::Key code) {
        autoplay_->pressFirstByPlayer(controlsForKey(code));
        engine_.runFrame();
    }
    // A tap at a point of the landscape canvas, as the window hands it on.
    void tap(engine::Vec2 point) {
        engine::Button* button = engine::buttonAt(engine_, point);
        ASSERT_NE(button, nullptr);
        autoplay_->pressByPlayer(*button);
        engine_.runFrame();
    }

    engine::Engine engine_;
    Autoplay* autoplay_ = nullptr;
    core::Slot* slot_ = nullptr;
    theme::OutOfCoinsOffer* offer_ = nullptr;
};

TEST_F(CoinOfferInTheGame, TheSpinKeyTakesTheOfferedBetAndSpinsNothing) {
    ASSERT_TRUE(offer_->shown());
    key(engine::Key::space);
    EXPECT_FALSE(offer_->shown());
    EXPECT_EQ(slot_->refs.credits->linesPlayed, 3);
    EXPECT_EQ(slot_->state, core::SlotState::ready);
    EXPECT_EQ(slot_->refs.credits->credits, 3);
}

TEST_F(CoinOfferInTheGame, ATapOnTheSpinButtonBeneathClosesTheOfferInstead) {
    ASSERT_TRUE(offer_->shown());
    // Where SPIN stands at the bottom right of the landscape canvas.
    tap({1770, 75});
    EXPECT_FALSE(offer_->shown());
    EXPECT_EQ(slot_->state, core::SlotState::ready);
    EXPECT_EQ(slot_->refs.credits->linesPlayed, 20);
    // Closed at this balance, it stays closed; a spin pressed now brings it back.
    engine_.runFrames(10);
    EXPECT_FALSE(offer_->shown());
    tap({1770, 75});
    EXPECT_TRUE(offer_->shown());
    // A tap on its bet choice, at the middle of the canvas a little above the centre.
    tap({960, 590});
    EXPECT_FALSE(offer_->shown());
    EXPECT_EQ(slot_->refs.credits->linesPlayed, 3);
}

}  // namespace
}  // namespace sandcove
