// The player's autoplay on a small Sandcove machine (one line, bet 1): how
// many spins a run plays and why it stops, for each stop condition chosen or
// not, with every spin landing the same window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/slot_credits.h"
#include "engine/loop/subscriptions.h"
#include "engine/ui/input_capture.h"
#include "theme/auto_spins.h"
#include "theme/support/sandcove_scene.h"

namespace theme {
namespace {

constexpr AutoSpinStops NO_STOPS{false, 0, false, false};

struct RunCase {
    const char* name;
    AutoSpinStops stops;
    // Every spin lands this many jackpot symbols; the set is the jackpot when named "Jackpot".
    int jackpots;
    std::string setName;
    int credits;
    int xpBase;
    int spinsAsked;
    int spinsPlayed;
    AutoSpinStop reason;
};

class AutoSpinRun : public testing::TestWithParam<RunCase> {};

TEST_P(AutoSpinRun, PlaysItsSpinsUntilAStopCondition) {
    const RunCase& run = GetParam();
    engine::Engine engine;
    testsupport::SandcoveScene scene = testsupport::buildSandcoveScene(engine, {.jackpotSetName = run.setName});
    auto& autoSpins = scene.slot->object().addComponent<AutoSpins>();
    autoSpins.leveling = scene.leveling;
    autoSpins.stops = run.stops;
    const std::vector<std::vector<int>> window = testsupport::windowWithJackpots(run.jackpots);
    autoSpins.spinPress = [&scene, &window] { scene.slot->spinWithResult(window, false); };
    int spins = 0;
    std::vector<std::string> stops;
    engine::Subscriptions events;
    events.add(AutoSpins::OnAutoSpin, [&spins](int) { ++spins; });
    events.add(AutoSpins::OnAutoSpinsStopped, [&stops](const std::string& reason) { stops.push_back(reason); });
    engine.runFrame();
    scene.leveling->xpBase = run.xpBase;
    scene.credits->credits = run.credits;
    const int betsBefore = scene.credits->totalBet();

    autoSpins.start(run.spinsAsked);
    for (int frame = 0; frame < 60 * 60 && autoSpins.running(); ++frame) engine.runFrame();

    EXPECT_FALSE(autoSpins.running());
    EXPECT_EQ(spins, run.spinsPlayed);
    EXPECT_EQ(stops, std::vector<std::string>{describe(run.reason)});
    EXPECT_EQ(scene.credits->totalBet(), betsBefore);
    // The run stops after its last spin has ended, never in the middle of one.
    EXPECT_NE(scene.slot->state, core::SlotState::spinning);
}

INSTANTIATE_TEST_SUITE_P(
    Stops, AutoSpinRun,
    testing::Values(RunCase{"EverySpinPlayed", NO_STOPS, 0, "Jackpot", 100, 1000, 3, 3, AutoSpinStop::finished},
                    RunCase{"ShortOfCredits", NO_STOPS, 0, "Jackpot", 2, 1000, 5, 2, AutoSpinStop::shortOfCredits},
                    // Five pearls outside the jackpot set pay 10 times the bet: a big win, no pot.
                    RunCase{"BigWin", {true, 0, false, false}, 5, "Pearls", 100, 1000, 5, 1, AutoSpinStop::bigWin},
                    RunCase{"BigWinNotChosen", NO_STOPS, 5, "Pearls", 100, 1000, 3, 3, AutoSpinStop::finished},
                    // Four pay 2 times the bet: below a big win.
                    RunCase{
                        "WinBelowBig", {true, 0, false, false}, 4, "Jackpot", 100, 1000, 3, 3, AutoSpinStop::finished},
                    RunCase{"Jackpot", {false, 0, true, false}, 5, "Jackpot", 100, 1000, 5, 1, AutoSpinStop::jackpot},
                    RunCase{"JackpotNotChosen", NO_STOPS, 5, "Jackpot", 100, 1000, 3, 3, AutoSpinStop::finished},
                    RunCase{"BalanceBelowAtTheStart",
                            {false, 1000, false, false},
                            0,
                            "Jackpot",
                            999,
                            1000,
                            5,
                            0,
                            AutoSpinStop::balanceBelow},
                    // 1001 and 1000 are not below 1000; 999 is.
                    RunCase{"BalanceFallsBelow",
                            {false, 1000, false, false},
                            0,
                            "Jackpot",
                            1001,
                            1000,
                            5,
                            2,
                            AutoSpinStop::balanceBelow},
                    RunCase{"LevelUp", {false, 0, false, true}, 0, "Jackpot", 100, 1, 5, 1, AutoSpinStop::levelUp},
                    RunCase{"LevelUpNotChosen", NO_STOPS, 0, "Jackpot", 100, 1, 3, 3, AutoSpinStop::finished}),
    [](const testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

TEST(AutoSpins, AStopEndsTheRunAfterTheSpinUnderWayAndLeavingTheMachineEndsItToo) {
    engine::Engine engine;
    testsupport::SandcoveScene scene = testsupport::buildSandcoveScene(engine);
    auto& autoSpins = scene.slot->object().addComponent<AutoSpins>();
    autoSpins.stops = NO_STOPS;
    std::vector<std::string> stops;
    engine::Subscriptions events;
    events.add(AutoSpins::OnAutoSpinsStopped, [&stops](const std::string& reason) { stops.push_back(reason); });
    engine.runFrame();

    autoSpins.start(50);
    engine.runFrame();
    ASSERT_EQ(scene.slot->state, core::SlotState::spinning);
    autoSpins.stop(AutoSpinStop::byPlayer);
    engine.runFrames(60 * 10);
    EXPECT_EQ(autoSpins.spinsLeft(), 0);
    EXPECT_NE(scene.slot->state, core::SlotState::spinning);

    autoSpins.start(50);
    engine.runFrame();
    scene.slot->object().setActive(false);
    EXPECT_EQ(stops, (std::vector<std::string>{describe(AutoSpinStop::byPlayer), describe(AutoSpinStop::machineLeft)}));
}

// A screen over the machine that holds the input (the paytable) holds the run: no spin starts under it, and the
// run goes on once it closes.
TEST(AutoSpinRun, WaitsWhileAScreenHoldsTheInput) {
    engine::Engine engine;
    testsupport::SandcoveScene scene = testsupport::buildSandcoveScene(engine);
    auto& autoSpins = scene.slot->object().addComponent<AutoSpins>();
    autoSpins.stops = NO_STOPS;
    const std::vector<std::vector<int>> window = testsupport::windowWithJackpots(0);
    autoSpins.spinPress = [&scene, &window] { scene.slot->spinWithResult(window, false); };
    int spins = 0;
    engine::Subscriptions events;
    events.add(AutoSpins::OnAutoSpin, [&spins](int) { ++spins; });
    engine::SceneObject& screen = engine.createObject("Paytable");
    screen.addComponent<engine::InputCapture>();
    engine.runFrame();

    autoSpins.start(3);
    for (int frame = 0; frame < 10 * 60; ++frame) engine.runFrame();
    EXPECT_EQ(spins, 0);
    EXPECT_TRUE(autoSpins.running());

    screen.setActive(false);
    for (int frame = 0; frame < 60 * 60 && autoSpins.running(); ++frame) engine.runFrame();
    EXPECT_EQ(spins, 3);
}

}  // namespace
}  // namespace theme
