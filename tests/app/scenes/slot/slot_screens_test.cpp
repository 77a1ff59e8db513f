// The slot scene's paytable and history screens as a player meets them: opened by their buttons, they take the
// input; a tap on the panel keeps them open, a tap outside closes them; the page is laid out again for the shape of a
// turned screen; the history lists the spins played, newest first.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "app/play/autoplay.h"
#include "app/scenes/named_controls.h"
#include "app/scenes/paytable_screen.h"
#include "app/scenes/slot/history_screen.h"
#include "app/support/seeded_game.h"
#include "core/slot.h"
#include "engine/loop/engine.h"
#include "engine/ui/input_capture.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/ui_rect.h"
#include "theme/machine_lookup.h"

namespace sandcove {
namespace {

class SlotScreens : public testing::Test {
protected:
    SlotScreens() {
        apptest::startSeededGame(engine_, 3);
        engine_.runFrame();
        slot_ = theme::findMachine(engine_);
        presses_ = &engine_.createObject("Presses").addComponent<Autoplay>(std::vector<ScriptedPress>{}, nullptr,
                                                                           std::string(theme::MACHINE_NAME));
    }

    void press(const char* control) { ASSERT_TRUE(presses_->pressByPlayer(control)) << control; }

    // The screens' roots stand on the canvas, inactive while closed.
    engine::SceneObject& root(const char* screenName) { return *engine_.findObject("Canvas")->findChild(screenName); }
    template <typename Screen>
    Screen& screen() {
        const char* name = std::is_same_v<Screen, PaytableScreen> ? "PaytableScreen" : "HistoryScreen";
        return *root(name).template getComponent<Screen>();
    }

    // The page holder of the open screen.
    engine::UIRect* page(const char* screenName) {
        engine::SceneObject* panel = root(screenName).findChild("Panel");
        for (std::size_t i = panel->childCount(); i-- > 0;) {
            if (panel->child(i).name() == "Page" && panel->child(i).activeSelf()) {
                return panel->child(i).getComponent<engine::UIRect>();
            }
        }
        return nullptr;
    }

    engine::Engine engine_;
    core::Slot* slot_ = nullptr;
    Autoplay* presses_ = nullptr;
};

TEST_F(SlotScreens, AnOpenScreenTakesThePressesButItsOwnAndATapOnItsPanelKeepsItOpen) {
    press("paytable");
    engine::InputCapture* captor = engine::inputCaptor(engine_);
    ASSERT_NE(captor, nullptr);
    EXPECT_EQ(captor->what, "the paytable");
    press("spin");
    engine_.runFrame();
    EXPECT_EQ(slot_->state, core::SlotState::ready);
    press("paytablenext");
    EXPECT_EQ(screen<PaytableScreen>().shownPage(), 1);
    // The middle of the screen is the panel's.
    engine::pressAt(engine_, {960, 540});
    EXPECT_TRUE(screen<PaytableScreen>().isOpen());
    // The corner is the shade's, outside the panel.
    engine::pressAt(engine_, {10, 10});
    EXPECT_FALSE(screen<PaytableScreen>().isOpen());
    EXPECT_EQ(engine::inputCaptor(engine_), nullptr);
    press("spin");
    EXPECT_EQ(slot_->state, core::SlotState::spinning);
}

TEST_F(SlotScreens, TheCloseKeyClosesTheScreenThatHoldsTheInput) {
    presses_->closeByPlayer();
    press("history");
    EXPECT_TRUE(screen<HistoryScreen>().isOpen());
    presses_->closeByPlayer();
    EXPECT_FALSE(screen<HistoryScreen>().isOpen());
}

TEST_F(SlotScreens, ATurnedScreenLaysTheOpenPageOutForItsNewShape) {
    press("paytable");
    const engine::Vec2 wide = page("PaytableScreen")->sizeDelta;
    engine_.screen().setSize({1170, 2532});
    const engine::Vec2 tall = page("PaytableScreen")->sizeDelta;
    EXPECT_GT(wide.x, wide.y);
    EXPECT_GT(tall.y, tall.x);
    EXPECT_EQ(screen<PaytableScreen>().shownPage(), 0);
}

TEST_F(SlotScreens, TheHistoryListsTheSpinsPlayedNewestFirst) {
    press("history");
    EXPECT_EQ(page("HistoryScreen")->object().childCount(), 1U) << "the line that says no spin was played yet";
    presses_->closeByPlayer();
    for (int spin = 0; spin < 2; ++spin) {
        slot_->spin(false);
        engine_.runFrames(400);
    }
    press("history");
    engine::SceneObject& holder = page("HistoryScreen")->object();
    ASSERT_EQ(holder.childCount(), 2U);
    EXPECT_EQ(holder.child(0).name(), "Spin");
}

}  // namespace
}  // namespace sandcove
