/*
 * Runs the Sandcove machine with the plain logging component in place of the theme's handlers and
 * checks that it reports the game without changing pays or experience. A helper builds the scene
 * without the theme's handlers, puts the logger on the slot's object and runs a frame; the tests
 * then spin onto a chosen window and read the captured log. Log sinks are set up before the
 * engine, so they also catch what the setup writes. The last test runs with either handler
 * component and checks that paylines vanish when a spin begins.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/slot_reel.h"
#include "engine/base/log.h"
#include "theme/slot_callbacks.h"
#include "theme/support/sandcove_scene.h"
#include "wins/slot_compute.h"
#include "wins/slot_lines.h"

namespace theme {
namespace {

using core::Slot;

// The Sandcove scene with the plain logger on the machine instead of the theme's handlers.
testsupport::SandcoveScene loggerScene(engine::Engine& engine, bool debugMode = true) {
    // The theme's handlers are left out, as they would pay the pots, award experience and write
    // the same lines a second time.
    testsupport::SandcoveScene scene =
        testsupport::buildSandcoveScene(engine, {.debugMode = debugMode, .withCallbacks = false});
    scene.slot->object().addComponent<SlotCallbacks>();
    engine.runFrame();
    // The scene holds pointers to objects of the engine passed in, so the caller must keep that
    // engine alive while using it.
    return scene;
}

std::vector<std::string> messages(const engine::CapturingLogSink& log) {
    std::vector<std::string> texts;
    for (const auto& entry : log.entries()) texts.push_back(entry.message);
    return texts;
}

TEST(SlotCallbacks, ListensToFourteenEventsWhileEnabled) {
    engine::Engine engine;
    testsupport::SandcoveScene scene = loggerScene(engine);
    std::vector<std::string> listened =
        testsupport::eventsListenedBy(*scene.slot->object().getComponent<SlotCallbacks>());
    // Five fewer than the theme's handlers listen to: reel landing, scatter landing, the two
    // credit count events and the return of symbols to the pool are absent.
    std::vector<std::string> expected = {"OnSlotStateChangeTo", "OnSlotStateChangeFrom",
                                         "OnSpinBegin",         "OnSpinInsufficentCredits",
                                         "OnSpinSnap",          "OnSpinDone",
                                         "OnSpinDoneNoWins",    "OnLineWinComputed",
                                         "OnLineWinDisplayed",  "OnAllWinsComputed",
                                         "OnScatterSymbolHit",  "OnAnticipationScatterBegin",
                                         "OnWinDisplayedCycle", "OnLinkedSymbolLanded"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listened, expected);
}

TEST(SlotCallbacks, LogsTheWinWithItsTablePayAndNeitherPaysPotsNorAwardsExperience) {
    engine::CapturingLogSink log;
    engine::ScopedLogSink capture(log);
    engine::Engine engine;
    testsupport::SandcoveScene scene = loggerScene(engine);
    std::vector<std::vector<int>> window = testsupport::windowWithJackpots(5);
    // Puts the chain on reel key 2, clear of the jackpots, so one spin yields both a win and a
    // linked chain.
    window[2] = {testsupport::BOAT_TOP, testsupport::BOAT_MID, testsupport::BOAT_BOTTOM};
    testsupport::spinOnto(engine, *scene.slot, window, false);

    // Five jackpots keep the table pay of 10. With the theme's handlers the same window pays pot
    // 0, which is at least 1000.
    EXPECT_EQ(scene.compute->lineResultData.at(0)->paid, 10);
    EXPECT_EQ(scene.leveling->currentXP, 0);
    // A range rather than a value, because the pot grows from 1000 by itself while the reels turn.
    EXPECT_GE(scene.scatters->GetScatter(0), 1000);
    EXPECT_LT(scene.scatters->GetScatter(0), 1010);
    std::vector<std::string> lines = messages(log);
    auto has = [&lines](const std::string& line) { return std::count(lines.begin(), lines.end(), line); };
    EXPECT_EQ(has("OnSpinBegin Callback"), 1);
    EXPECT_EQ(has("OnLineWinComputed Callback"), 1);
    EXPECT_EQ(has("win line -1 :: set: Jackpot (1) paid: 10 matches: 5"), 1);
    // Written once through the controller's log, which needs debug mode, and once straight to the
    // platform log.
    EXPECT_EQ(has("OnLinkedSymbolLanded:2 : boat"), 2);
    EXPECT_EQ(has("OnSlotStateChangeTo playingwins"), 1);
}

TEST(SlotCallbacks, OutOfDebugModeTheOnlyLineIsTheLinkedChainInThePlatformLog) {
    engine::CapturingLogSink log;
    engine::ScopedLogSink capture(log);
    engine::Engine engine;
    testsupport::SandcoveScene scene = loggerScene(engine, false);
    std::vector<std::vector<int>> window = testsupport::windowWithJackpots(5);
    // Another reel key than in the test above, so the 4 in the expected line shows that the key is
    // taken from the event.
    window[4] = {testsupport::BOAT_TOP, testsupport::BOAT_MID, testsupport::BOAT_BOTTOM};
    testsupport::spinOnto(engine, *scene.slot, window, false);
    // Runs on through the win display, so events raised after the reels rest would also show up if
    // they were logged.
    engine.runFrames(600);
    EXPECT_EQ(messages(log), std::vector<std::string>{"OnLinkedSymbolLanded:4 : boat"});
}

TEST(SlotCallbacks, ACountedScatterSymbolIsTurnedUpright) {
    engine::Engine engine;
    testsupport::SandcoveScene scene = loggerScene(engine);
    engine::SceneObject& symbol = engine.createObject("Tilted");
    // All three axes are turned, so resetting just one of them would not pass.
    symbol.transform().setLocalRotation({10, 20, 45});
    core::SlotScatterHitData hit(1);
    hit.symbol = &symbol;
    // Raises the event directly, with no spin, so the symbol is turned by the handler alone.
    scene.slot->scatterSymbolHit(hit);
    EXPECT_EQ(symbol.transform().localRotation(), (engine::Vec3{0, 0, 0}));
    // A hit without a symbol object is only logged.
    scene.slot->scatterSymbolHit(core::SlotScatterHitData(2));
}

// A handler component given as a function that adds it, so one test body can run with either type.
struct HandlerKind {
    const char* name;
    std::function<void(engine::SceneObject&)> add;
};

class PaylinesAtSpinBegin : public testing::TestWithParam<HandlerKind> {};

TEST_P(PaylinesAtSpinBegin, AreHiddenByEitherHandlerComponent) {
    engine::Engine engine;
    // Built without handlers, so the component added from the parameter is the one that hides the
    // lines.
    testsupport::SandcoveScene scene = testsupport::buildSandcoveScene(engine, {.withCallbacks = false});
    scene.slot->lines = {{{1, 1, 1, 1, 1}}, {{0, 0, 0, 0, 0}}};
    GetParam().add(scene.slot->object());
    engine.runFrame();
    wins::SlotLines& lines = *scene.slot->getComponent<wins::SlotLines>();
    lines.displayLines(2);
    // Checked first, because lines that were not shown to begin with would make the checks after
    // the spin pass for nothing.
    ASSERT_TRUE(lines.lineRenderers.at(0)->activeSelf());
    // No frame runs before the checks, so the lines have to be hidden within this call.
    scene.slot->spin(false);
    EXPECT_FALSE(lines.lineRenderers.at(0)->activeSelf());
    EXPECT_FALSE(lines.lineRenderers.at(1)->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Handlers, PaylinesAtSpinBegin,
    testing::Values(HandlerKind{"SlotCallbacks",
                                [](engine::SceneObject& machine) { machine.addComponent<SlotCallbacks>(); }},
                    HandlerKind{"SandcoveCallbacks",
                                [](engine::SceneObject& machine) { machine.addComponent<SandcoveCallbacks>(); }}),
    [](const testing::TestParamInfo<HandlerKind>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace theme
