#include <gtest/gtest.h>

#include "core/slot.h"
#include "core/slot_reel.h"
#include "core/support/event_recorder.h"
#include "core/support/test_machine.h"

namespace wins {
namespace {

using core::SetsType;
using core::Slot;

constexpr int SHELL = 0;
constexpr int BONUS = 1;

Slot& tallyMachine(engine::Engine& engine) {
    return *testsupport::buildTestMachine(engine, 2, [](Slot& slot) {
                slot.numberOfReels = 5;
                slot.lines = {{{1, 1, 1, 1, 1}}};
                slot.symbolSets = {{SetsType::scatter, {BONUS}}};
                // The flag at index count - 1 decides whether that many bonuses start
                // anticipation: one does not, two to five do.
                slot.setPays = {{{0, 5, 20, 50, 100}, {false, true, true, true, true}}};
                slot.symbolSetNames = {"Bonus"};
            }).slot;
}

TEST(ScatterTally, CountsHitsAsReelsStopAndLengthensTheLaterReels) {
    testsupport::EventRecorder recorder;
    engine::Engine engine;
    Slot& slot = tallyMachine(engine);
    std::vector<int> plain(5, SHELL);
    std::vector<int> oneBonus = {SHELL, SHELL, BONUS, SHELL, SHELL};
    std::vector<int> indentBonus = {BONUS, SHELL, SHELL, SHELL, BONUS};
    testsupport::setStandingSymbols(slot, {oneBonus, oneBonus, indentBonus, plain, plain});
    std::vector<int> remaining;
    // Taken before any call, so the later checks measure the whole lengthening since the start.
    // Keys count from 0, while the events name reels from 1.
    for (int key = 0; key < 5; ++key) remaining.push_back(slot.reels[key]->symbolsSpinRemaining);

    slot.reels[0]->inlineScatterCalc();
    EXPECT_EQ(recorder.events(), std::vector<std::string>{"OnScatterSymbolHit reel1 hits1"});
    // One bonus: anticipate[0] is false, nothing starts.
    EXPECT_FALSE(slot.reels[1]->anticipation);

    recorder.clear();
    slot.reels[1]->inlineScatterCalc();
    EXPECT_EQ(
        recorder.events(),
        (std::vector<std::string>{"OnScatterSymbolHit reel2 hits2", "OnAnticipationScatterBegin reel2 hits2",
                                  "OnAnticipationScatterBegin reel2 hits2", "OnAnticipationScatterBegin reel2 hits2"}));
    // Just the next reel to stop is marked as anticipating, yet all three later reels get an event
    // and 60 more symbols.
    EXPECT_TRUE(slot.reels[2]->anticipation);
    EXPECT_FALSE(slot.reels[3]->anticipation);
    for (int key = 2; key < 5; ++key) EXPECT_EQ(slot.reels[key]->symbolsSpinRemaining, remaining[key] + 60);

    // Reel 3 lands bonuses only in its indent rows: no hit, but the count
    // still qualifies and anticipation starts again with an empty hit.
    recorder.clear();
    slot.reels[2]->inlineScatterCalc();
    EXPECT_EQ(recorder.events(), (std::vector<std::string>{"OnAnticipationScatterBegin reel3 hits0",
                                                           "OnAnticipationScatterBegin reel3 hits0"}));
    EXPECT_TRUE(slot.reels[3]->anticipation);
    // Reels 4 and 5 were lengthened by reel 2 and again by reel 3: 60 + 60 = 120.
    EXPECT_EQ(slot.reels[3]->symbolsSpinRemaining, remaining[3] + 120);
    EXPECT_EQ(slot.reels[4]->symbolsSpinRemaining, remaining[4] + 120);

    // The last reel never starts anticipation.
    recorder.clear();
    slot.reels[3]->inlineScatterCalc();
    slot.reels[4]->inlineScatterCalc();
    // Reel 4 starts anticipation for reel 5 alone, and the recorder was cleared just before, so a
    // single event covers both calls.
    EXPECT_EQ(recorder.starting("OnAnticipationScatterBegin").size(), 1U);
    EXPECT_EQ(slot.symbolSets[0].scatterCount, 2);
}

TEST(ScatterTally, AnticipatingReelsStepTwiceAsFastAndTheLastReelsHitsComeAfterTheEvaluation) {
    testsupport::EventRecorder recorder;
    engine::Engine engine;
    Slot& slot = tallyMachine(engine);
    // Each reel stops 0.6 s after the one before, so that the tally of a reel, when it rests after its final step of
    // 0.5 s, finds the next still turning. (With 0.5 s the next reel's steps end 5 ms before that rest.)
    slot.spinTimeIncPerReel = 0.6F;
    engine.runFrame();
    slot.spinWithResult({{SHELL, BONUS, SHELL},
                         {BONUS, SHELL, SHELL},
                         {SHELL, SHELL, SHELL},
                         {SHELL, SHELL, SHELL},
                         {SHELL, BONUS, SHELL}},
                        true);
    // Run until reel 2 has stopped and anticipation has started on reel 3.
    for (int i = 0; i < 400 && !slot.reels[2]->anticipation; ++i) engine.runFrame();
    ASSERT_TRUE(slot.reels[2]->anticipation);
    int before = slot.reels[2]->symbolsSpinRemaining;
    engine.runFrames(20);
    // A step of 0.033 s takes two frames at 60 per second; halved, one.
    EXPECT_GE(before - slot.reels[2]->symbolsSpinRemaining, 19);
    testsupport::runUntilRest(engine, slot, 3000);
    EXPECT_FALSE(slot.reels[2]->anticipation);

    const std::vector<std::string>& events = recorder.events();
    auto position = [&](const std::string& text) {
        return std::find(events.begin(), events.end(), text) - events.begin();
    };
    EXPECT_LT(position("OnReelDoneSpinning 5"), position("OnSpinDone 20 1"));
    EXPECT_LT(position("OnAllWinsComputed 20/20 20"), position("OnScatterSymbolHit reel5 hits3"));
}

}  // namespace
}  // namespace wins
