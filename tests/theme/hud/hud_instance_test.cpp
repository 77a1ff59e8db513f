// SandcoveGUI::Instance: the HUD that started last, through which other
// components ask for a full refresh.
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "theme/hud/hud_fixture.h"

namespace hud_test {
namespace {

class SandcoveGuiInstance : public HudTest {};

TEST_F(SandcoveGuiInstance, IsTheHudThatStartedLastAndIsClearedWhenItGoes) {
    EXPECT_EQ(theme::SandcoveGUI::Instance, scene_.hud);

    theme::SandcoveGUI& later = addHud();
    EXPECT_EQ(theme::SandcoveGUI::Instance, scene_.hud) << "not before it has started";
    // Instance changes in the new HUD's start, which this frame runs, not when the component is
    // added.
    frames(1);
    EXPECT_EQ(theme::SandcoveGUI::Instance, &later);

    engine_->destroy(later.object());
    frames(1);
    // The first HUD still exists, but Instance does not fall back to it.
    EXPECT_EQ(theme::SandcoveGUI::Instance, nullptr);
}

TEST_F(SandcoveGuiInstance, ACopiedHudWritesItsOwnReadouts) {
    // The copy's pointers to its child texts lead to the copied children, not to the original's.
    engine::SceneObject& copy = engine_->instantiate(*scene_.hudObject);
    frames(1);
    theme::SandcoveGUI* copied = copy.getComponent<theme::SandcoveGUI>();
    ASSERT_EQ(theme::SandcoveGUI::Instance, copied);
    EXPECT_NE(copied->bet, scene_.hud->bet);
    EXPECT_EQ(copied->bet->object().parent(), &copy);

    // The bet per line goes from 2 to 5, so on 2 lines the total is 10. Only the copy is
    // refreshed, and the original keeps its 4.
    scene_.purse->incBetPerLine();
    theme::SandcoveGUI::Instance->updateUI();
    EXPECT_EQ(copied->bet->text, "10");
    EXPECT_EQ(scene_.hud->bet->text, "4");
}

}  // namespace
}  // namespace hud_test
