// SlotSimpleGUI: what the debug panel draws in each state of the machine, its
// buttons' effects and the pay table window.
#include "theme/slot_simple_gui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/slot.h"
#include "core/slot_credits.h"
#include "core/support/test_machine.h"
#include "engine/scene/scene_object.h"
#include "theme/shell/shell_fixture.h"
#include "wins/slot_wins.h"

namespace shell_test {
namespace {

using theme::SlotSimpleGUI;

// Shells on every place: every line pays.
const core::SuppliedResult ALL_SHELLS(5, std::vector<int>(3, 0));

// Puts a SlotSimpleGUI on a copy of the fixture machine and runs one frame, so each test begins
// with the ready panel already drawn. The pointers refer to objects owned by the engine and stay
// usable as long as the machine does.
class SlotSimpleGuiTest : public ShellTest {
protected:
    SlotSimpleGuiTest() {
        engine::SceneObject& copy = engine_.instantiate(*engine_.resources().findTemplate(MACHINE_TEMPLATE));
        // The template's root only wraps the machine, which is its first child, so the components
        // are looked up there and not on the copy itself.
        machine_ = &copy.child(0);
        slot_ = machine_->getComponent<core::Slot>();
        purse_ = machine_->getComponent<core::SlotCredits>();
        panel_ = &machine_->addComponent<SlotSimpleGUI>();
        engine_.runFrame();
    }

    float w() { return gui().screenWidth(); }
    float h() { return gui().screenHeight(); }

    // Spins to a win and runs frames up to the first in which the machine shows its wins.
    void runUntilPlayingWins() {
        slot_->spinWithResult(ALL_SHELLS, false);
        // The limit of 2000 frames turns a machine that never reaches its wins into a failed
        // assertion instead of an endless loop. The loop stops at the first frame in that state,
        // which the test of the not yet picked win depends on.
        for (int i = 0; i < 2000 && slot_->state != core::SlotState::playingwins; ++i) engine_.runFrame();
        ASSERT_EQ(slot_->state, core::SlotState::playingwins);
    }

    engine::SceneObject* machine_ = nullptr;
    core::Slot* slot_ = nullptr;
    core::SlotCredits* purse_ = nullptr;
    SlotSimpleGUI* panel_ = nullptr;
};

TEST_F(SlotSimpleGuiTest, FindsTheMachineOnItsObject) { EXPECT_EQ(panel_->slot, slot_); }

// Each button is 100 wide, or as wide as its label needs: the right-hand pairs keep their right edge 50 from the
// screen's, "Supply Result" keeps clear of "Spin & Wait".
TEST_F(SlotSimpleGuiTest, DrawsTheReadyPanelWithEachButtonWideEnoughForItsLabel) {
    auto width = [&](const std::string& label) { return std::max(100.0F, gui().measureButton(label).x); };
    ASSERT_GT(gui().measureButton("Lines Played: 20").x, 100) << "a label wider than the least width";
    const float linesX = w() - 50 - width("Bet Per Line: 1") - width("Lines Played: 20");
    struct Expected {
        std::string text;
        engine::GuiRect rect;
    };
    const std::vector<Expected> controls = {
        {"Lines Played: 20", {linesX, h() - 50, width("Lines Played: 20"), 50}},
        {"Bet Per Line: 1", {w() - 50 - width("Bet Per Line: 1"), h() - 50, width("Bet Per Line: 1"), 50}},
        {"Get Credits", {w() - 150, 25, 100, 50}},
        {"Show Pays", {w() - 250, 25, 100, 50}},
        {"Spin", {50, h() - 100, 100, 50}},
        {"Spin & Wait", {50, h() - 50, 100, 50}},
        {"Supply Result", {175, h() - 50, width("Supply Result"), 50}},
        {"Credits: 5000", {0, 0, w(), 50}},
        {"Total Bet: 20", {0, h() - 50, w(), 50}},
    };
    std::vector<std::string> order;
    for (const Expected& control : controls) {
        EXPECT_EQ(only(control.text).rect, control.rect) << control.text;
        order.push_back(control.text);
    }
    EXPECT_EQ(texts(), order);
    EXPECT_EQ(only("Credits: 5000").style.fontSize, 22);
}

TEST_F(SlotSimpleGuiTest, GetCreditsAddsAHundredAtEachPress) {
    press("Get Credits");
    press("Get Credits");
    EXPECT_EQ(purse_->credits, 5200);
    // The credits label is checked in a fresh pass, drawn after both presses have taken effect:
    // 5000 + 100 + 100.
    engine_.runFrame();
    EXPECT_EQ(drawn("Credits: 5200").size(), 1U);
}

TEST_F(SlotSimpleGuiTest, LinesAndBetButtonsStepUpward) {
    // Lowered from the 20 lines the machine starts with, so the button has room to step up.
    purse_->linesPlayed = 5;
    engine_.runFrame();
    press("Lines Played: 5");
    press("Bet Per Line: 1");
    EXPECT_EQ(purse_->linesPlayed, 6);
    EXPECT_EQ(purse_->betPerLine, 2);
    engine_.runFrame();
    EXPECT_EQ(drawn("Lines Played: 6").size(), 1U);
    EXPECT_EQ(drawn("Bet Per Line: 2").size(), 1U);
    // 6 lines at 2 a line.
    EXPECT_EQ(drawn("Total Bet: 12").size(), 1U);
}

TEST_F(SlotSimpleGuiTest, TheSpinButtonStopsTheReelsWhileTheySpin) {
    press("Spin");
    ASSERT_EQ(slot_->state, core::SlotState::spinning);
    // The pass that took the press was begun in the ready state; this one is drawn with the reels
    // already spinning.
    engine_.runFrame();
    EXPECT_TRUE(drawn("Spin").empty());
    EXPECT_TRUE(drawn("Bet Per Line: 1").empty()) << "no bet buttons while spinning";
    press("Stop");
    EXPECT_EQ(slot_->state, core::SlotState::snapping);
}

TEST_F(SlotSimpleGuiTest, SupplyResultLandsSymbolOneOnEveryPlaceOfAWaitingSpin) {
    // Starts a spin that has no result yet. The reels come to rest only after Supply Result hands
    // one over, hence the check of waitingForResult in between.
    press("Spin & Wait");
    ASSERT_TRUE(slot_->waitingForResult);
    press("Supply Result");
    testsupport::runUntilRest(engine_, *slot_);
    for (int reel = 0; reel < 5; ++reel) {
        const std::vector<int> column = testsupport::reelColumn(*slot_, reel);
        // Skips the first entry of the column and compares the next three, the rows of the window.
        EXPECT_EQ(std::vector<int>(column.begin() + 1, column.begin() + 4), std::vector<int>(3, 1)) << reel;
    }
}

// Pressed while the reels stop, Spin & Wait starts nothing and leaves nothing waiting: the next spin ends by itself.
TEST_F(SlotSimpleGuiTest, SpinAndWaitWhileTheReelsStopChangesNothing) {
    press("Spin");
    press("Stop");
    ASSERT_EQ(slot_->state, core::SlotState::snapping);
    press("Spin & Wait");
    EXPECT_FALSE(slot_->waitingForResult);
    EXPECT_FALSE(slot_->useSuppliedResult);
    testsupport::runUntilRest(engine_, *slot_);
    press("Spin");
    ASSERT_EQ(slot_->state, core::SlotState::spinning);
    testsupport::runUntilRest(engine_, *slot_, 400);
    EXPECT_NE(slot_->state, core::SlotState::spinning);
    EXPECT_NE(slot_->state, core::SlotState::snapping);
}

TEST_F(SlotSimpleGuiTest, SupplyResultWithoutAWaitingSpinReportsTheControllersError) {
    press("Supply Result");
    EXPECT_TRUE(log_.contains(engine::LogLevel::error, "Call spinWaitForResult first"));
}

TEST_F(SlotSimpleGuiTest, BeforeTheFirstWinIsPickedOnlyThePayTableIsDrawn) {
    for (bool paysOpen : {false, true}) {
        SCOPED_TRACE(paysOpen);
        panel_->togglePays = paysOpen;
        runUntilPlayingWins();
        auto* display = machine_->getComponent<wins::SlotWins>();
        // Confirms the moment under test: the state is already playingwins, but no win has been
        // picked for display.
        ASSERT_EQ(display->currentWin, nullptr) << "the pass drawn before the presentation picks a win";
        for (const engine::Gui::Drawn& control : gui().lastPass()) {
            // With the pay table closed, any control at all fails here. With it open, controls are
            // allowed as long as they start no higher than the window's top edge at a tenth of the
            // screen height.
            EXPECT_TRUE(paysOpen) << "drew " << control.text;
            EXPECT_GE(control.rect.y, 0.1F * h()) << control.text << " lies outside the pay table window";
        }
        if (paysOpen) {
            EXPECT_EQ(only("Pays").kind, engine::Gui::Drawn::Kind::window);
        }
        // Leaves the win display with another spin and runs it to rest, so the second pass can
        // spin to its wins from a settled machine.
        slot_->spinWithResult(ALL_SHELLS, false);
        testsupport::runUntilRest(engine_, *slot_);
    }
}

TEST_F(SlotSimpleGuiTest, ShowsTheCurrentWinAndTheTotalWonWhileTheWinsPlay) {
    runUntilPlayingWins();
    auto* display = machine_->getComponent<wins::SlotWins>();
    // The win is picked some frames after the state changes, so up to ten are allowed for it.
    for (int i = 0; i < 10 && display->currentWin == nullptr; ++i) engine_.runFrame();
    ASSERT_NE(display->currentWin, nullptr);
    // currentWin may have been set after the last pass was drawn; another frame draws a panel that
    // knows it.
    engine_.runFrame();
    EXPECT_EQ(only(display->currentWin->readout).rect, (engine::GuiRect{0, h() - 125, w(), 50}));
    EXPECT_EQ(only("Total Won: " + std::to_string(purse_->lastWin)).rect, (engine::GuiRect{0, h() - 75, w(), 50}));
    EXPECT_EQ(drawn("Spin").size(), 1U);
    EXPECT_EQ(drawn("Get Credits").size(), 1U);
}

TEST_F(SlotSimpleGuiTest, ThePayTableShowsEachSetsPaysWithADashForNone) {
    press("Show Pays");
    ASSERT_TRUE(panel_->togglePays);
    // The press only switches togglePays, so the window is looked for in the following pass.
    engine_.runFrame();
    const engine::Gui::Drawn window = only("Pays");
    EXPECT_EQ(window.rect, (engine::GuiRect{0.1F * w(), 0.1F * h(), 0.8F * w(), 0.8F * h()}));
    EXPECT_EQ(drawn("Hide Pays").size(), 1U);

    // The fixture's last set, "Pearls" (index 5), pays 0, 0, 5, 20, 100.
    const float rowY = window.rect.y + 60 + 30 * 5;
    // The two zero pays appear as dashes. Row 5 lies 60 + 30 * 5 = 210 below the window's top.
    const std::vector<std::string> pays = {"-", "-", "5", "20", "100"};
    std::vector<std::string> row;
    std::vector<std::string> headers;
    for (const engine::Gui::Drawn& control : gui().lastPass()) {
        // Keeps only the labels of the pay columns: the set names start at 25 and are 200 wide, so
        // they end at 225, left of this limit.
        if (control.kind != engine::Gui::Drawn::Kind::label || control.rect.x < window.rect.x + 250) continue;
        EXPECT_EQ(control.color, engine::Color::black());
        EXPECT_EQ(control.style.alignment, engine::TextAnchor::middleLeft);
        if (control.rect.y == rowY) row.push_back(control.text);
        // The column headers share one line, 30 below the window's top and 30 above the first row
        // of pays.
        if (control.rect.y == window.rect.y + 30) headers.push_back(control.text);
    }
    EXPECT_EQ(row, pays);
    EXPECT_EQ(headers, (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(only("Pearls").rect, (engine::GuiRect{window.rect.x + 25, rowY, 200, 50}));
    // This label is drawn outside the window, so a text colour that was not put back would show up
    // here as black.
    EXPECT_EQ(only("Credits: 5000").color, engine::Color::white()) << "the table's colour stays in its window";

    press("Hide Pays");
    engine_.runFrame();
    EXPECT_TRUE(drawn("Pays").empty());
}

}  // namespace
}  // namespace shell_test
