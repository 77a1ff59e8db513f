/*
 * Follows one paid spin from the bet to the second showing of its first win. A fixed result gives
 * one line win and one scatter win, and the test checks in turn the computed wins, the order in
 * which they are shown and the credits.
 */
#include <gtest/gtest.h>

#include "core/rng_manager.h"
#include "core/slot.h"
#include "core/slot_credits.h"
#include "core/support/event_recorder.h"
#include "core/support/test_machine.h"
#include "wins/slot_wins.h"

namespace wins {
namespace {

TEST(PaidSpin, PaysALineAndAScatterWinAndShowsThemUntilTheSecondPass) {
    core::RNGManager::seed(3);
    testsupport::EventRecorder recorder;
    engine::Engine engine;
    core::Slot& slot = testsupport::loadFixtureMachine(engine, "three_reel.json");
    // Read before the spin, since the bet of 5 is taken from these credits.
    int creditsBefore = slot.refs.credits->credits;

    // Shells across the middle row pay line 1; pearls on reels 1 and 3 pay as scatters.
    slot.spinWithResult({{2, 0, 3}, {3, 0, 4}, {2, 0, 0}}, false);
    testsupport::runUntilRest(engine, slot);
    ASSERT_EQ(slot.state, core::SlotState::playingwins);
    EXPECT_EQ(recorder.starting("OnLineWinComputed"),
              (std::vector<std::string>{"OnLineWinComputed 10", "OnLineWinComputed 2"}));
    EXPECT_EQ(recorder.starting("OnSpinDone "), std::vector<std::string>{"OnSpinDone 12 5"});

    // Two wins of 1.5 s with pauses of 0.25 s: the second pass starts within 5 s.
    for (int i = 0; i < 300 && recorder.starting("OnLineWinDisplayed 10 false").empty(); ++i) engine.runFrame();
    std::vector<std::string> shown;
    for (const std::string& event : recorder.events()) {
        if (event.rfind("OnLineWinDisplayed", 0) == 0 || event.rfind("OnWinDisplayedCycle", 0) == 0)
            shown.push_back(event);
    }
    // The cycle event falls between the last win of the first pass and the repeat of the first
    // win, whose flag has turned to false.
    EXPECT_EQ(shown, (std::vector<std::string>{"OnLineWinDisplayed 10 true", "OnLineWinDisplayed 2 true",
                                               "OnWinDisplayedCycle 1", "OnLineWinDisplayed 10 false"}));
    EXPECT_EQ(recorder.starting("OnCompletedCreditCountOff"), std::vector<std::string>{"OnCompletedCreditCountOff 12"});
    // The bet of 5 goes out and 10 + 2 = 12 comes in, a net gain of 7.
    EXPECT_EQ(slot.refs.credits->credits, creditsBefore - 5 + 12);
    EXPECT_EQ(slot.object().getComponent<SlotWins>()->currentWin->readout, "3 SHELLS ON LINE 1 PAYS 10");
}

}  // namespace
}  // namespace wins
