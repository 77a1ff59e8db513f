// The slot's wheel button: it can be pressed only while no spin is under way,
// so leaving for the wheel never cuts a spin short.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "theme/hud/hud_fixture.h"
#include "theme/wheel_button.h"

namespace hud_test {
namespace {

using core::SlotState;

class WheelButtonTest : public HudTest {
protected:
    WheelButtonTest() {
        engine::SceneObject& object = engine_->createObject("WheelButton");
        object.addComponent<engine::Image>();
        button_ = &object.addComponent<engine::Button>();
        auto& presenter = object.addComponent<theme::WheelButton>();
        presenter.enabledSprite = enabledSprite_;
        presenter.disabledSprite = disabledSprite_;
        frames(1);
    }
    void enter(SlotState state) {
        scene_.slot->state = state;
        frames(1);
    }
    bool shownPressable() const {
        const theme::SpriteRef& sprite = button_->image()->sprite;
        EXPECT_TRUE(sprite == enabledSprite_ || sprite == disabledSprite_);
        return sprite == enabledSprite_;
    }

    engine::Button* button_ = nullptr;
};

TEST_F(WheelButtonTest, PressableOnlyWhileTheMachineIsReadyOrShowingWins) {
    const struct {
        SlotState state;
        bool pressable;
    } cases[] = {{SlotState::ready, true},
                 {SlotState::spinning, false},
                 {SlotState::snapping, false},
                 {SlotState::playingwins, true},
                 {SlotState::dirty, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(core::toString(c.state));
        // From each of the other states, so that no row passes by keeping the last one's look.
        for (const auto& before : cases) {
            enter(before.state);
            enter(c.state);
            EXPECT_EQ(button_->isClickable(), c.pressable);
            EXPECT_EQ(shownPressable(), c.pressable);
        }
    }
}

TEST_F(WheelButtonTest, ARealSpinKeepsThePlayerOnTheMachineUntilItsReelsRest) {
    scene_.slot->spinWithResult(SHELLS_ON_BOTH_LINES, false);
    frames(1);
    EXPECT_FALSE(button_->click()) << "a press while the reels turn does not leave the machine";
    runUntilRest();
    runUntilWinShown();
    ASSERT_EQ(scene_.slot->state, SlotState::playingwins);
    EXPECT_TRUE(button_->isClickable());
}

}  // namespace
}  // namespace hud_test
