// SlotManager: the stored credits it starts from, its single-instance look-up,
// the machine menu, loading a machine and exiting it with its credits kept.
#include "theme/slot_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/slot.h"
#include "core/slot_credits.h"
#include "core/support/test_machine.h"
#include "engine/scene/scene_object.h"
#include "theme/shell/shell_fixture.h"

namespace shell_test {
namespace {

using theme::SlotManager;

constexpr int SHELL_CREDITS = 700;
constexpr int TOTAL_BET = 20;  // the fixture machine plays 20 lines at 1 a line

// Adds a configurable shell and a title object to the shell test world. Tests create shells
// themselves, after preparing the settings or screen size they need.
class SlotManagerTest : public ShellTest {
protected:
    // A shell configured before it is created, its menu's first entry the fixture machine.
    SlotManager& makeShell(bool loadCredits = false, int credits = SHELL_CREDITS) {
        engine::SceneObject& object = engine_.createObject("Shell");
        // Kept inactive while the fields are set, so that the component wakes up only at
        // setActive(true) and sees loadCredits, credits and the menu as configured.
        object.setActive(false);
        auto& shell = object.addComponent<SlotManager>();
        shell.loadCredits = loadCredits;
        shell.credits = credits;
        shell.menu = {{{"Five", MACHINE_TEMPLATE},
                       {"Plain", "Plain"},
                       {"Missing", "NoSuchTemplate"},
                       {"D", "d"},
                       {"E", "e"},
                       {"F", "f"}}};
        object.setActive(true);
        return shell;
    }

    // Presses the menu entry and returns the machine it loaded.
    core::Slot& loadFive(SlotManager& shell) {
        // Runs the shell for a frame before the press. The press then loads the machine within its
        // own frame, and the frame further down lets the new machine run before a test spins it.
        engine_.runFrame();
        press("Five");
        core::Slot* slot = shell.slot.get();
        if (slot == nullptr) throw std::runtime_error("the fixture machine was not loaded");
        engine_.runFrame();
        return *slot;
    }

    // Created with the fixture, before any test body makes a shell, since a shell looks up the
    // title by name when it is created.
    engine::SceneObject& title_ = engine_.createObject("title");
};

TEST_F(SlotManagerTest, StartsFromTheStoredCreditsOnlyWhenAskedAndWhenThereAreAny) {
    struct Case {
        bool loadCredits;
        bool stored;
        int expected;
    };
    // Of the two conditions, each is missing once: credits asked for but not stored, and credits
    // stored but not asked for. Both leave the shell's own 700.
    const std::vector<Case> cases = {{true, true, 1234}, {true, false, SHELL_CREDITS}, {false, true, SHELL_CREDITS}};
    for (const Case& c : cases) {
        // Clears what an earlier case stored, or the case without stored credits would read 1234.
        engine_.settings().deleteAll();
        if (c.stored) engine_.settings().setInt(SlotManager::CREDITS_KEY, 1234);
        // Read without running a frame, so the credits must already be settled when the object is
        // activated.
        EXPECT_EQ(makeShell(c.loadCredits).credits, c.expected) << "loadCredits " << c.loadCredits;
    }
}

TEST_F(SlotManagerTest, LogsItsObjectNameAndFindsTheTitleWhenCreated) {
    SlotManager& shell = makeShell();
    EXPECT_TRUE(log_.contains(engine::LogLevel::info, "slot Shell"));
    EXPECT_EQ(shell.title.get(), &title_);
}

TEST_F(SlotManagerTest, InstanceIsTheSceneShellOrOneItMakesWhenThereIsNone) {
    // No shell exists yet, so this call creates one; the second call must return that same object
    // and not another.
    SlotManager& made = SlotManager::instance();
    EXPECT_EQ(made.object().name(), "SlotManager");
    EXPECT_EQ(&SlotManager::instance(), &made);

    engine_.destroy(made.object());
    // Lets the destruction take effect, so that the next look-up can find only the shell created
    // below.
    engine_.runFrame();
    SlotManager& scene = makeShell();
    EXPECT_EQ(&SlotManager::instance(), &scene);
}

TEST_F(SlotManagerTest, DrawsTheMenuInTwoBoxedRowsOfThreeAtWholePixelRectangles) {
    gui().setScreenSize(1001, 601);
    SlotManager& shell = makeShell();
    shell.skin.box.fontSize = 31;
    engine_.runFrame();

    std::vector<engine::GuiRect> areas;
    std::vector<engine::Gui::Drawn> rowBoxes;
    for (const engine::Gui::Drawn& control : gui().lastPass()) {
        if (control.kind == engine::Gui::Drawn::Kind::area) areas.push_back(control.rect);
        if (control.kind == engine::Gui::Drawn::Kind::row) rowBoxes.push_back(control);
    }
    const std::vector<engine::GuiRect> expectedAreas = {{250, 200, 500, 300}, {250, 250, 500, 300}};
    EXPECT_EQ(areas, expectedAreas);
    const std::vector<std::string> rows = {"", "", "Five", "Plain", "Missing", "", "", "D", "E", "F"};
    EXPECT_EQ(texts(), rows);
    ASSERT_EQ(rowBoxes.size(), 2U);
    for (const engine::Gui::Drawn& box : rowBoxes) EXPECT_EQ(box.style, shell.skin.box) << "the skin's box style";
    const engine::GuiRect first = rowBoxes[0].rect;
    const engine::GuiRect last = only("Missing").rect;
    EXPECT_LT(first.x, only("Five").rect.x);
    EXPECT_GT(first.x + first.width, last.x + last.width) << "the box holds the row's buttons";
    EXPECT_EQ(only("Five").rect.y, 200);
    EXPECT_EQ(only("D").rect.y, 250);
    EXPECT_LT(only("Five").rect.x, only("Plain").rect.x);
    EXPECT_LT(only("Plain").rect.x, only("Missing").rect.x);
}

TEST_F(SlotManagerTest, DrawsTheMenuAsAColumnOfSixOnAnUprightScreen) {
    engine_.screen().setSize({601, 1001});
    makeShell();
    engine_.runFrame();

    std::vector<engine::GuiRect> areas;
    for (const engine::Gui::Drawn& control : gui().lastPass()) {
        if (control.kind == engine::Gui::Drawn::Kind::area) areas.push_back(control.rect);
    }
    ASSERT_EQ(areas.size(), 6U);
    for (std::size_t i = 0; i < areas.size(); ++i) {
        EXPECT_EQ(areas[i], (engine::GuiRect{150, 333 + 50 * static_cast<float>(i), 300, 500})) << "row " << i;
    }
    EXPECT_EQ(only("Five").rect.x, only("F").rect.x) << "one machine to a row, one above the other";
    EXPECT_LT(only("Five").rect.y, only("F").rect.y);
}

TEST_F(SlotManagerTest, AnEntryHidesTheTitleAndLoadsItsMachineWithTheShellsCredits) {
    SlotManager& shell = makeShell();
    core::Slot& slot = loadFive(shell);

    EXPECT_FALSE(title_.activeSelf());
    EXPECT_EQ(slot.getComponent<core::SlotCredits>()->credits, SHELL_CREDITS);
    EXPECT_EQ(texts(), std::vector<std::string>{SlotManager::EXIT_LABEL});
    EXPECT_EQ(only(SlotManager::EXIT_LABEL).rect, (engine::GuiRect{50, 25, 100, 50}));
}

// A spin that lands nothing, and one whose win is still counting up at exit: the stored credits are the ones the
// player owns, the bet taken and the win counting up included.
TEST_F(SlotManagerTest, ExitStoresTheMachinesCreditsWithAWinStillCountingUp) {
    struct Case {
        core::SuppliedResult result;
        bool counting;
    };
    const std::vector<Case> cases = {
        {{{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {0, 0, 0}}, false},
        {{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counting);
        SlotManager& shell = makeShell();
        core::Slot& slot = loadFive(shell);
        auto& purse = *slot.getComponent<core::SlotCredits>();
        slot.spinWithResult(c.result, false);
        testsupport::runUntilRest(engine_, slot);
        ASSERT_EQ(purse.queue > 0, c.counting) << "the win is still counting up";
        const int owned = SHELL_CREDITS - TOTAL_BET + purse.queue;

        press(SlotManager::EXIT_LABEL);
        EXPECT_EQ(shell.credits, owned);
        EXPECT_EQ(engine_.settings().getInt(SlotManager::CREDITS_KEY, -1), owned);
        EXPECT_EQ(shell.slot.get(), nullptr);
        EXPECT_TRUE(title_.activeSelf());

        engine_.runFrame();
        EXPECT_EQ(drawn("Five").size(), 1U) << "the menu is back";
        EXPECT_TRUE(engine_.findAll<core::Slot>().empty()) << "the machine is destroyed";
        engine_.destroy(shell.object());
        engine_.runFrame();
    }
}

// Leaving while the reels turn would take the stake with the machine: the exit comes back once the spin is paid.
TEST_F(SlotManagerTest, ExitIsNotOfferedWhileTheReelsTurnOrStop) {
    SlotManager& shell = makeShell();
    core::Slot& slot = loadFive(shell);
    slot.spin(false);
    for (core::SlotState state : {core::SlotState::spinning, core::SlotState::snapping}) {
        SCOPED_TRACE(static_cast<int>(state));
        ASSERT_EQ(slot.state, state);
        press(SlotManager::EXIT_LABEL);
        EXPECT_EQ(shell.slot.get(), &slot);
        EXPECT_TRUE(drawn(SlotManager::EXIT_LABEL).empty());
        EXPECT_TRUE(log_.contains(engine::LogLevel::error, "The scripted press of 'Exit Slot' was dropped"));
        EXPECT_FALSE(shell.unloadSlot()) << "nor unloaded by a call";
        EXPECT_TRUE(log_.contains(engine::LogLevel::error, "it stays loaded until the spin is paid"));
        slot.snap();
    }
    testsupport::runUntilRest(engine_, slot);
    const int owned = slot.getComponent<core::SlotCredits>()->totalCredits();
    press(SlotManager::EXIT_LABEL);
    EXPECT_EQ(shell.slot.get(), nullptr);
    EXPECT_EQ(engine_.settings().getInt(SlotManager::CREDITS_KEY, -1), owned);
}

TEST_F(SlotManagerTest, TwoEntriesPressedInOnePassLoadOneMachine) {
    SlotManager& shell = makeShell();
    engine_.runFrame();
    gui().pressNextPass("Five");
    gui().pressNextPass("D");
    engine_.runFrame();
    ASSERT_NE(shell.slot.get(), nullptr);
    EXPECT_EQ(engine_.findAll<core::Slot>().size(), 1U);

    core::Slot* loaded = shell.slot.get();
    EXPECT_FALSE(shell.loadSlot(MACHINE_TEMPLATE)) << "a machine is loaded already";
    EXPECT_TRUE(log_.contains(engine::LogLevel::error, "is not loaded beside it"));
    EXPECT_EQ(shell.slot.get(), loaded);
    EXPECT_EQ(engine_.findAll<core::Slot>().size(), 1U);
}

// The game may end, or be put away for good, with a machine loaded: its balance, a win counting up included, is
// the shell's stored credits then as it is at exit.
TEST_F(SlotManagerTest, PauseAndQuitStoreTheLoadedMachinesBalance) {
    struct Case {
        const char* name;
        void (*end)(engine::Engine&);
    };
    const std::vector<Case> cases = {{"pause", [](engine::Engine& e) { e.setPaused(true); }},
                                     {"quit", [](engine::Engine& e) { e.quit(); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine_.settings().deleteAll();
        SlotManager& shell = makeShell();
        core::Slot& slot = loadFive(shell);
        slot.spinWithResult(core::SuppliedResult(5, std::vector<int>(3, 0)), false);
        testsupport::runUntilRest(engine_, slot);
        auto& purse = *slot.getComponent<core::SlotCredits>();
        ASSERT_GT(purse.queue, 0);
        const int owned = SHELL_CREDITS - TOTAL_BET + purse.queue;
        EXPECT_EQ(shell.liveCredits(), owned);

        c.end(engine_);
        EXPECT_EQ(engine_.settings().getInt(SlotManager::CREDITS_KEY, -1), owned);
        EXPECT_EQ(shell.credits, owned);
        engine_.destroy(shell.object());
        engine_.runFrame();
    }
}

TEST_F(SlotManagerTest, ATemplateMissingOrWithoutSlotLoadsNothingAndBringsTheMenuBackUnderItsTitle) {
    engine_.resources().createTemplate("Plain");
    struct Case {
        const char* entry;
        const char* error;
    };
    for (const Case& c : {Case{"Plain", "the template Plain holds no Slot"},
                          Case{"Missing", "no object template named NoSuchTemplate"}}) {
        SCOPED_TRACE(c.entry);
        SlotManager& shell = makeShell();
        engine_.runFrame();
        log_.clear();
        press(c.entry);
        EXPECT_EQ(shell.slot.get(), nullptr);
        EXPECT_TRUE(title_.activeSelf());
        ASSERT_EQ(log_.entries().size(), 1U);
        EXPECT_TRUE(log_.contains(engine::LogLevel::error, c.error));
        engine_.runFrame();
        EXPECT_EQ(drawn("Five").size(), 1U) << "the menu stays";
        engine_.destroy(shell.object());
        engine_.runFrame();
    }
}

}  // namespace
}  // namespace shell_test
