// The win display inside a whole spin of a machine read from its file.
#include <gtest/gtest.h>

#include <string>

#include "core/rng_manager.h"
#include "core/slot.h"
#include "core/support/event_recorder.h"
#include "core/support/test_machine.h"
#include "wins/slot_compute.h"
#include "wins/slot_lines.h"
#include "wins/slot_wins.h"

namespace wins {
namespace {

TEST(WinDisplayInASpin, ShowsTheFirstWinOfAPaidSpinAndTheNextSpinClearsIt) {
    core::RNGManager::seed(5);
    testsupport::EventRecorder recorder;
    engine::Engine engine;
    core::Slot& slot = testsupport::loadFixtureMachine(engine, "three_reel.json");
    auto& display = *slot.getComponent<SlotWins>();
    const auto& results = slot.getComponent<SlotCompute>()->lineResultData;

    // Shells everywhere: every one of the five lines wins with three shells.
    slot.spinWithResult({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, false);
    testsupport::runUntilRest(engine, slot);
    ASSERT_EQ(slot.state, core::SlotState::playingwins);
    ASSERT_EQ(results.size(), 5U);
    // The events of the spin are dropped, so what is checked next comes from the single frame in
    // which the display shows its first win.
    recorder.clear();
    engine.runFrame();
    EXPECT_EQ(recorder.starting("OnLineWinDisplayed"), std::vector<std::string>{"OnLineWinDisplayed 10 true"});
    ASSERT_EQ(display.currentWin, results[0].get());
    ASSERT_EQ(display.winboxes.size(), 3U);
    // Each winbox hangs under the symbol it marks, in the order of the win's symbols.
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(display.winboxes[k]->parent(), display.currentWin->symbols[k]);
    // The matched shells cover all three reels of the line, so no reel is left for a linebox.
    EXPECT_TRUE(display.lineboxes.empty());
    // A copy, because the next spin empties display.winboxes while the boxes themselves go back to
    // the pool.
    std::vector<engine::SceneObject*> shown = display.winboxes;

    // The paylines are switched on so that the spin has something to hide.
    slot.refs.lines->displayLines(5);
    recorder.clear();
    slot.spin(false);
    EXPECT_EQ(recorder.starting("OnSpinBegin"), std::vector<std::string>{"OnSpinBegin 10"});
    // No frame has run since spin was called, so the clearing has to happen inside that call.
    EXPECT_TRUE(display.winboxes.empty());
    EXPECT_EQ(display.currentWin, nullptr);
    for (engine::SceneObject* winbox : shown) EXPECT_EQ(winbox->parent(), slot.poolWinboxContainer);
    for (engine::SceneObject* line : slot.getComponent<SlotLines>()->lineRenderers) EXPECT_FALSE(line->activeSelf());
}

}  // namespace
}  // namespace wins
