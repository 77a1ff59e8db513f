#include <gtest/gtest.h>

#include <algorithm>

#include "core/rng_manager.h"
#include "core/slot.h"
#include "core/slot_credits.h"
#include "core/slot_reel.h"
#include "core/support/event_recorder.h"
#include "core/support/test_machine.h"
#include "engine/base/log.h"
#include "engine/base/random.h"

namespace core {
namespace {

using testsupport::buildTestMachine;
using testsupport::EventRecorder;
using testsupport::runUntilRest;

struct SpinCycleTest : testing::Test {
    EventRecorder recorder;
    // The clock gives 1/60 s per frame whatever the real time, so frame counts stand for fixed
    // times: 600 frames are 10 s. Declared after the recorder, the engine is destroyed before it.
    engine::Engine engine{std::make_unique<engine::FixedStepClock>(1.0 / 60.0)};

    void SetUp() override { engine::Random::initState(7); }

    // The reel count must be set in the configure callback, which runs before activation makes the
    // reels. Clearing the recorder drops start-up events, so an expected list begins with the
    // test's own first call. No symbol sets or pays are configured here; a test that wants a win
    // adds them itself.
    Slot& machine(int reels = 3) {
        Slot& slot = *buildTestMachine(engine, 4, [reels](Slot& s) { s.numberOfReels = reels; }).slot;
        engine.runFrame();
        recorder.clear();
        return slot;
    }
};

TEST_F(SpinCycleTest, APaidSpinRaisesItsEventsInOrder) {
    Slot& slot = machine();
    slot.spin(false);
    runUntilRest(engine, slot);

    // With nothing to pay the spin ends in ready. Each reel lands 5 ms before the one to its left rests: reel 2's
    // 30 steps of 0.033 s end at 0.99 s, reel 1's 15 steps and final step of 0.5 s at 0.995 s.
    std::vector<std::string> expected = {"OnSpinBegin none",
                                         "OnSlotStateChangeFrom ready",
                                         "OnSlotStateChangeTo spinning",
                                         "OnReelLand 1",
                                         "OnReelLand 2",
                                         "OnReelDoneSpinning 1",
                                         "OnReelLand 3",
                                         "OnReelDoneSpinning 2",
                                         "OnReelDoneSpinning 3",
                                         "OnSpinDone 0 1",
                                         "OnSlotStateChangeFrom spinning",
                                         "OnSlotStateChangeTo ready",
                                         "OnSpinDoneNoWins",
                                         "OnAllWinsComputed 0/0 0"};
    EXPECT_EQ(recorder.events(), expected);
    EXPECT_EQ(slot.state, SlotState::ready);
    EXPECT_EQ(slot.refs.credits->credits, 5000 - 1);
}

TEST_F(SpinCycleTest, ReelsStepForTheirDurationsAndStopOneAfterAnother) {
    Slot& slot = machine();
    slot.spin(false);
    // 1.0 + 0.5 r - 1 seconds in steps of 0.033 s: 15, 30 and 45 steps.
    EXPECT_EQ(slot.reels[0]->symbolsSpinRemaining, 15);
    // Only whole steps count: 0.5, 1.0 and 1.5 s divided by 0.033 s give 15.15, 30.3 and 45.45.
    EXPECT_EQ(slot.reels[1]->symbolsSpinRemaining, 30);
    EXPECT_EQ(slot.reels[2]->symbolsSpinRemaining, 45);
    std::vector<int> landedAtFrame;
    auto id = Slot::OnReelLand.add([&](int) { landedAtFrame.push_back(static_cast<int>(engine.time().frameCount)); });
    runUntilRest(engine, slot);
    // The listener holds references to locals of this test and the event outlives them, so it has
    // to go before the test returns.
    Slot::OnReelLand.remove(id);
    ASSERT_EQ(landedAtFrame.size(), 3U);
    EXPECT_LT(landedAtFrame[0], landedAtFrame[1]);
    EXPECT_LT(landedAtFrame[1], landedAtFrame[2]);
    // Five symbols are the three window rows plus one above and one below; a different size would
    // mean that stepping left symbols over or lost some.
    for (int key = 0; key < 3; ++key) EXPECT_EQ(slot.reels[key]->symbols.size(), 5U);
}

TEST_F(SpinCycleTest, SpinDuringASpinStopsTheReelsEarlyAndIsIgnoredWhileTheyStop) {
    Slot& slot = machine();
    slot.spin(false);
    engine.runFrames(3);
    slot.spin(false);
    EXPECT_EQ(slot.state, SlotState::snapping);
    slot.spin(false);
    EXPECT_EQ(recorder.starting("OnSpinSnap").size(), 1U);
    EXPECT_EQ(recorder.starting("OnSpinBegin").size(), 1U);
    // Every reel makes at most the steps that bring the rest of its outcome's column in, and its final one.
    for (int key = 0; key < 3; ++key) EXPECT_LE(slot.reels[key]->symbolsSpinRemaining, slot.reelHeight - 1);
    long long snapFrame = engine.time().frameCount;
    runUntilRest(engine, slot);
    EXPECT_EQ(slot.state, SlotState::ready);
    EXPECT_LT(engine.time().frameCount - snapFrame, 40);
    EXPECT_EQ(slot.refs.credits->credits, 4999);
}

TEST_F(SpinCycleTest, ASpinFromPlayingWinsReturnsToReadyFirst) {
    Slot& slot = machine();
    // The state is forced, not reached by a win, and the events of forcing it are cleared so that
    // only those of the spin remain.
    slot.setState(SlotState::playingwins);
    recorder.clear();
    slot.spin(false);
    std::vector<std::string> expected = {"OnSlotStateChangeFrom playingwins", "OnSlotStateChangeTo ready",
                                         "OnSpinBegin none", "OnSlotStateChangeFrom ready",
                                         "OnSlotStateChangeTo spinning"};
    // No frame has run since spin(), so all five events must be raised inside the call itself,
    // with the return to ready complete before OnSpinBegin.
    EXPECT_EQ(recorder.events(), expected);
}

TEST_F(SpinCycleTest, ShortCreditsRefuseAPaidSpinButNotAFreeOne) {
    Slot& slot = machine();
    slot.refs.credits->credits = 0;
    slot.spin(false);
    // A refusal raises this one event and no state change, hence the comparison with the complete
    // list.
    EXPECT_EQ(recorder.events(), std::vector<std::string>{"OnSpinInsufficentCredits"});
    EXPECT_EQ(slot.state, SlotState::ready);
    slot.spin(true);
    EXPECT_EQ(slot.state, SlotState::spinning);
    runUntilRest(engine, slot);
    // A free spin reports the total bet all the same.
    EXPECT_EQ(recorder.starting("OnSpinDone ").front(), "OnSpinDone 0 1");
    EXPECT_EQ(slot.refs.credits->credits, 0);
}

TEST_F(SpinCycleTest, ARefusedSpinLeavesNoSuppliedResultForTheNextOne) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*spin)(Slot&);
    };
    const Case cases[] = {
        {"spinWithResult",
         [](Slot& s) {
             s.spinWithResult({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, false);
         }},
        {"spinWaitForResult", [](Slot& s) { s.spinWaitForResult(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Slot& slot = machine();
        slot.refs.credits->credits = 0;
        c.spin(slot);
        EXPECT_EQ(recorder.events(), std::vector<std::string>{"OnSpinInsufficentCredits"});
        // A flag or result left behind by the refusal would be picked up by the next ordinary
        // spin, which would then land old symbols or wait for a result that never comes.
        EXPECT_FALSE(slot.useSuppliedResult);
        EXPECT_FALSE(slot.waitingForResult);
        EXPECT_TRUE(slot.suppliedResult.empty());
        // The next ordinary spin draws at random and stops by itself.
        slot.refs.credits->credits = 10;
        slot.spin(false);
        EXPECT_FALSE(slot.useSuppliedResult);
        // If the reels were still held for a result, runUntilRest would give up after 400 frames
        // and the state check below would fail.
        runUntilRest(engine, slot, 400);
        EXPECT_EQ(slot.state, SlotState::ready);
        // The cases share one engine and one recorder, so this machine is removed before the next
        // case builds its own.
        engine.destroy(slot.object());
        engine.runFrame();
    }
}

TEST_F(SpinCycleTest, ASpinIsPaidAtTheBetAndLinesTakenForIt) {
    Slot& slot = *buildTestMachine(engine, 4, [](Slot& s) {
                      s.numberOfReels = 3;
                      s.symbolSets = {{SetsType::normal, {0}, 0, false}};
                      // The third entry is the pay for three of symbol 0. The supplied window is
                      // all 0, so each of the three lines would win if it were in play; one line
                      // at 1 credit pays just 10.
                      s.setPays = {{{0, 0, 10}}};
                  }).slot;
    engine.runFrame();
    recorder.clear();
    SlotCredits& purse = *slot.refs.credits;
    slot.spinWithResult({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, false);
    // The bet is taken when the spin starts, before any frame has run. The changes below therefore
    // come after payment but before the win is computed.
    ASSERT_EQ(purse.credits, 5000 - 1);
    // Whatever changes the purse while the reels turn, the spin stays at 1 credit on 1 line.
    purse.betPerLine = 100;
    purse.linesPlayed = 3;
    runUntilRest(engine, slot);
    // The trailing space in the prefix keeps OnSpinDoneNoWins out of the matches. The two numbers
    // are the win and the total bet.
    EXPECT_EQ(recorder.starting("OnSpinDone ").front(), "OnSpinDone 10 1");
    EXPECT_EQ(purse.totalCredits(), 5000 - 1 + 10);
}

TEST_F(SpinCycleTest, ANegativeStepCountTurnsUntilTheSpinIsStopped) {
    // One reel, so that the reel that never stops is also the last one.
    Slot& slot = *buildTestMachine(engine, 4, [](Slot& s) {
                      s.numberOfReels = 1;
                      // The default lines have three entries each; with a single reel the line
                      // gets one.
                      s.lines = {{{1}}};
                      s.spinTime = 0.8F;
                      s.spinTimeIncPerReel = 0.1F;
                  }).slot;
    engine.runFrame();
    slot.spin(false);
    // 0.8 + 0.1 - 1 is -0.1 s, and divided by 0.033 s that makes -3.03, so -3 steps.
    EXPECT_EQ(slot.reels[0]->symbolsSpinRemaining, -3);
    // Ten seconds of turning show that a count below zero is never taken as finished; it takes the
    // second spin() to end it.
    engine.runFrames(600);
    EXPECT_EQ(slot.state, SlotState::spinning);
    slot.spin(false);
    runUntilRest(engine, slot);
    EXPECT_EQ(slot.state, SlotState::ready);
}

TEST_F(SpinCycleTest, ASuppliedResultLandsInTheWindowAndNegativeCellsAreDrawn) {
    Slot& slot = machine();
    SuppliedResult result = {{3, 2, 1}, {-1, 0, -1}, {2, 2, 2}};
    slot.spinWithResult(result, false);
    runUntilRest(engine, slot);
    // A column holds five symbols from top to bottom; dropping the first and the last leaves the
    // three window rows that a supplied result describes.
    auto window = [&](int key) {
        std::vector<int> column = testsupport::reelColumn(slot, key);
        return std::vector<int>(column.begin() + 1, column.end() - 1);
    };
    EXPECT_EQ(window(0), (std::vector<int>{3, 2, 1}));
    // Only the middle row is checked on this reel, since the -1 cells around it are drawn and may
    // hold any symbol.
    EXPECT_EQ(window(1)[1], 0);
    EXPECT_EQ(window(2), (std::vector<int>{2, 2, 2}));
    EXPECT_FALSE(slot.useSuppliedResult);
}

TEST_F(SpinCycleTest, ASuppliedEntryOfNoPlaceableSymbolIsDrawnWithOneLogLineAndEveryRowIsFilled) {
    engine::CapturingLogSink log;
    engine::ScopedLogSink capture(log);
    // Symbol 3 has no template; 4 (the symbol count) and 99 are beyond the symbols.
    Slot& slot = *buildTestMachine(engine, 4, [](Slot& s) { s.symbolTemplates[3] = nullptr; }).slot;
    engine.runFrame();
    // Drops whatever was logged while the machine was set up with a missing template, so that the
    // entries below come from the spin.
    log.clear();
    slot.spinWithResult({{99, 4, 3}, {-1, 99, 0}, {2, 2, 2}}, false);
    runUntilRest(engine, slot);

    for (int key = 0; key < 3; ++key) {
        std::vector<int> column = testsupport::reelColumn(slot, key);
        ASSERT_EQ(column.size(), 5U) << key;
        // Only 0, 1 and 2 have templates, so drawn replacements must come from these three.
        for (int symbol : column) EXPECT_TRUE(symbol >= 0 && symbol < 3) << key;
    }
    // Window row r stands at index r + 1 of the column, so index 3 is result[1][2], a valid entry
    // next to a refused one.
    EXPECT_EQ(testsupport::reelColumn(slot, 1)[3], 0);
    EXPECT_EQ(testsupport::reelColumn(slot, 2)[2], 2);
    std::vector<std::string> drawn;
    for (const engine::CapturingLogSink::Entry& entry : log.entries()) {
        EXPECT_EQ(entry.message.find(SlotErrors::MISSING_SYMBOL), std::string::npos);
        if (entry.message.find("that place is drawn at random") != std::string::npos) drawn.push_back(entry.message);
    }
    // The four are 99, 4 and 3 on the first reel and 99 on the second; the -1 asks for a draw and
    // is not reported.
    EXPECT_EQ(drawn.size(), 4U);
    for (const char* expected : {"result[0][0] (reel 1, window row 0): symbol 99 is not a symbol of the machine",
                                 "result[0][1] (reel 1, window row 1): symbol 4 is not a symbol of the machine, "
                                 "which has 4 symbols (0 to 3)",
                                 "result[0][2] (reel 1, window row 2): symbol 3 has no template",
                                 "result[1][1] (reel 2, window row 1): symbol 99"}) {
        auto naming = [expected](const std::string& line) { return line.find(expected) != std::string::npos; };
        EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(), naming), 1) << expected;
    }
}

TEST_F(SpinCycleTest, ASuppliedResultAlsoLandsWhenTheSpinIsStoppedEarly) {
    Slot& slot = machine();
    slot.spinWithResult({{3, 3, 3}, {2, 2, 2}, {1, 1, 1}}, false);
    engine.runFrames(2);
    slot.spin(false);
    runUntilRest(engine, slot);
    for (int key = 0; key < 3; ++key) {
        std::vector<int> column = testsupport::reelColumn(slot, key);
        // Reel keys 0, 1 and 2 were given columns of 3, 2 and 1, which is 3 - key.
        EXPECT_EQ(std::vector<int>(column.begin() + 1, column.end() - 1), std::vector<int>(3, 3 - key)) << key;
    }
}

TEST_F(SpinCycleTest, HeldReelsTurnUntilAResultArrives) {
    engine::CapturingLogSink log;
    engine::ScopedLogSink capture(log);
    Slot& slot = machine();
    // No spin is waiting yet, so the result is turned down with an error.
    slot.supplyResultToSpin({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
    EXPECT_TRUE(log.contains(engine::LogLevel::error, "Call spinWaitForResult first"));
    log.clear();

    slot.spinWaitForResult(false);
    // 400 frames are over 6 s, far more than the 1.5 s or so of an ordinary spin, so only the hold
    // keeps the reels turning.
    engine.runFrames(400);
    slot.spin(false);  // the held reels ignore the stop
    engine.runFrames(200);
    // The stop does change the state, but the machine stays in snapping until the result arrives.
    EXPECT_EQ(slot.state, SlotState::snapping);
    EXPECT_FALSE(log.contains(engine::LogLevel::error, "Call spinWaitForResult first"));

    slot.supplyResultToSpin({{1, 2, 3}, {1, 2, 3}, {-1, 2, -1}});
    runUntilRest(engine, slot, 200);
    EXPECT_EQ(slot.state, SlotState::ready);
    // Index 2 is the middle window row, which was given symbol 2 on all three reels.
    for (int key = 0; key < 3; ++key) EXPECT_EQ(testsupport::reelColumn(slot, key)[2], 2) << key;
    EXPECT_EQ(testsupport::reelColumn(slot, 0)[1], 1);
}

// A wait asked for while the reels turn or stop belongs to no spin: the spin under way ends as it would have, and
// so does the next one.
TEST_F(SpinCycleTest, AWaitForAResultOnlyHoldsASpinItStarts) {
    struct Case {
        const char* name;
        bool snapFirst;
        SlotState after;
    };
    for (const Case& c : {Case{"while the reels turn: a stop", false, SlotState::snapping},
                          Case{"while they stop: nothing", true, SlotState::snapping}}) {
        SCOPED_TRACE(c.name);
        Slot& slot = machine();
        slot.spin(false);
        engine.runFrames(5);
        if (c.snapFirst) slot.snap();
        slot.spinWaitForResult(false);
        EXPECT_EQ(slot.state, c.after);
        EXPECT_FALSE(slot.waitingForResult);
        EXPECT_FALSE(slot.useSuppliedResult);
        auto atRest = [&slot] { return slot.state == SlotState::ready || slot.state == SlotState::playingwins; };
        runUntilRest(engine, slot, 400);
        EXPECT_TRUE(atRest());
        slot.spin(false);
        runUntilRest(engine, slot, 400);
        EXPECT_TRUE(atRest()) << "the next spin stops by itself";
        engine.destroy(slot.object());
        engine.runFrame();
    }
}

// No frame is run before the checks, so reels, defaults and references must be in place as soon as
// activation returns. The cleared bet list has to be refilled with one allowed bet of 1.
TEST(SlotCreation, MakesNamedReelsAndFillsDefaults) {
    engine::Engine engine;
    Slot& slot = *buildTestMachine(engine, 3, [](Slot& s) {
                      s.numberOfReels = 5;
                      s.betsPerLine.clear();
                  }).slot;
    ASSERT_EQ(slot.reels.size(), 5U);
    for (int key = 0; key < 5; ++key) {
        EXPECT_EQ(slot.reels[key]->reelIndex, key + 1);
        EXPECT_EQ(slot.reels[key]->object().name(), "Reel" + std::to_string(key + 1));
        EXPECT_EQ(slot.reels[key]->object().parent(), &slot.object());
    }
    ASSERT_EQ(slot.betsPerLine.size(), 1U);
    EXPECT_EQ(slot.betsPerLine[0].value, 1);
    EXPECT_TRUE(slot.betsPerLine[0].canBet);
    EXPECT_EQ(slot.displayLineBoxes, 5);
    EXPECT_EQ(slot.reelCenter, &slot.object());
    EXPECT_NE(slot.refs.credits, nullptr);
    EXPECT_NE(slot.refs.compute, nullptr);
}

TEST(SlotCreation, ReelsAreLaidOutSideBySideAroundTheMachine) {
    engine::Engine engine;
    Slot& slot = *buildTestMachine(engine, 3, [](Slot& s) {
                      s.numberOfReels = 3;
                      s.horizontalReelPaddingPercent = 10;
                      s.verticalSymbolPaddingPercent = 20;
                  }).slot;
    // Symbols are 1 unit square; reels 1.1 apart, rows 1.2 apart.
    EXPECT_NEAR(slot.reels[0]->transform().position().x, -1.1F, 1e-5F);
    EXPECT_NEAR(slot.reels[2]->transform().position().x, 1.1F, 1e-5F);
    std::vector<engine::SceneObject*>& symbols = slot.reels[0]->symbols;
    // Index 0 is the topmost symbol and y falls with the index; the third of the five sits at the
    // reel's centre.
    EXPECT_NEAR(symbols[0]->transform().position().y - symbols[1]->transform().position().y, 1.2F, 1e-5F);
    EXPECT_NEAR(symbols[2]->transform().position().y, 0, 1e-5F);
}

}  // namespace
}  // namespace core
