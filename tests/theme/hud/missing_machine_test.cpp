// A slot scene whose machine is not named "Sandcove": the HUD, the buttons
// and the progress components each report it once and leave out what they
// would read from the machine; the machine and the rest of the scene play on.
#include <gtest/gtest.h>

#include <string_view>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "theme/hud/hud_fixture.h"

namespace hud_test {
namespace {

class WithoutTheMachine : public HudTest {
protected:
    WithoutTheMachine() : HudTest("Sandcove2") {}

    std::size_t reportsStartingWith(std::string_view start) const {
        std::size_t count = 0;
        for (const auto& entry : log_.entries()) count += entry.message.starts_with(start) ? 1 : 0;
        return count;
    }
    std::size_t errorCount() const {
        std::size_t count = 0;
        for (const auto& entry : log_.entries()) count += entry.level == engine::LogLevel::error ? 1 : 0;
        return count;
    }
};

TEST_F(WithoutTheMachine, EachComponentReportsItOnceAndTheGamePlaysOn) {
    // A whole paid spin with its win shown, and the refreshes the button bindings ask for.
    theme::SandcoveGUI::Instance->updateUI();
    spinToRest(SHELLS_ON_BOTH_LINES);
    runUntilWinShown();
    frames(30);
    theme::SandcoveGUI::Instance->updateUI();

    for (const char* component : {"SandcoveGUI on 'HUD'", "BetButton on 'BetButton'", "MaxBetButton on 'MaxBetButton'",
                                  "SpinButton on 'SpinButton'", "Leveling on 'XpMeter'", "Scatters"}) {
        EXPECT_EQ(reportsStartingWith(component), 1U) << component;
    }
    EXPECT_EQ(errorCount(), 6U);

    EXPECT_EQ(scene_.purse->totalCredits(), START_CREDITS - TOTAL_BET + WIN);
    const theme::SandcoveGUI& hud = *scene_.hud;
    for (const engine::Text* fromTheMachine : {hud.bet, hud.lines, hud.won, hud.credits, hud.winReadout}) {
        EXPECT_EQ(fromTheMachine->text, "") << fromTheMachine->object().name();
    }
    EXPECT_EQ(hud.level->text, "1");
    EXPECT_TRUE(hud.scatter5->text.starts_with("1,0")) << hud.scatter5->text;
    for (const engine::Button* button : {scene_.betButton, scene_.maxBetButton, scene_.spinButton}) {
        EXPECT_EQ(button->image()->sprite, nullptr) << button->object().name();
        EXPECT_TRUE(button->interactable) << button->object().name();
    }
}

}  // namespace
}  // namespace hud_test
