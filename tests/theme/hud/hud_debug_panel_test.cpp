// The debug panel on the themed machine: what its presses change shows on the
// game's HUD at once, and the credits it deposits are stored like any other
// change of the balance, so they outlast the scene and the run.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/text.h"
#include "theme/hud/hud_fixture.h"
#include "theme/play_money.h"
#include "theme/slot_simple_gui.h"

namespace hud_test {
namespace {

class HudWithDebugPanel : public HudTest {
protected:
    HudWithDebugPanel() {
        scene_.machine->addComponent<theme::SlotSimpleGUI>();
        frames(1);
    }

    void press(const std::string& text) {
        engine_->gui().pressNextPass(text);
        frames(1);
        ASSERT_FALSE(log_.contains(engine::LogLevel::error, "was dropped")) << text;
    }
};

TEST_F(HudWithDebugPanel, ThePanelsPressesShowOnTheHud) {
    press("Get Credits");
    EXPECT_EQ(scene_.hud->credits->text, theme::formatPlayMoney(START_CREDITS + 100));
    press("Lines Played: 2");
    EXPECT_EQ(scene_.hud->lines->text, "1");
    press("Bet Per Line: 2");
    EXPECT_EQ(scene_.hud->bet->text, theme::formatPlayMoney(scene_.purse->totalBet()));
    press("Spin");
    EXPECT_EQ(scene_.hud->credits->text, theme::formatPlayMoney(scene_.purse->totalCredits())) << "the bet taken";
}

TEST_F(HudWithDebugPanel, CreditsDepositedByThePanelOutlastTheGame) {
    press("Get Credits");
    EXPECT_EQ(settings().getInt(core::SlotCredits::CREDITS_KEY, -1), START_CREDITS + 100);
    relaunch();
    EXPECT_EQ(scene_.purse->credits, START_CREDITS + 100);
}

}  // namespace
}  // namespace hud_test
