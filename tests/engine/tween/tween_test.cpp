// Tweens: relative vertical moves and integer count-ups, their order within
// a frame, chains of steps started from callbacks, handles, and targets or
// owners that are destroyed while their tween runs.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/loop/engine.h"
#include "engine/tween/tween_runner.h"

namespace engine {
namespace {

// An engine whose frames last a tenth of a second.
struct TweenTest : testing::Test {
    // Two frames make 0.2 seconds and five make 0.5, which is how the durations in these tests
    // translate into frame counts.
    Engine engine{std::make_unique<FixedStepClock>(0.1)};
    // Refers to the runner inside engine, so it must be declared after it: members are initialised
    // in the order of declaration.
    TweenRunner& tweens = engine.tweens();
};
using TweenMove = TweenTest;
using TweenOrder = TweenTest;
using TweenCountUp = TweenTest;

// A reel that steps down one unit per move and starts the next move from the
// completion of the last, as a spinning reel does.
struct SteppingReel {
    // The callbacks capture this object's address, so it must stay in place and outlive the move
    // it has running.
    TweenRunner& tweens;
    SceneObject& reel;
    const FrameTime& time;
    float stepSeconds;
    int stepsLeft;
    std::vector<long long> landedFrames;

    void step() {
        tweens.moveY(reel, -1, stepSeconds, Ease::linear, [this] { landed(); });
    }
    // Runs inside the runner's advance, so the step it starts adds a tween while the runner is
    // still working through the frame. The count is lowered before the test: with 3 steps left at
    // the start, it lands three times and starts two further moves.
    void landed() {
        landedFrames.push_back(time.frameCount);
        if (--stepsLeft > 0) step();
    }
};

// After one of five frames the linear case stands at 5 - 1.5 * 0.2 = 4.7, the elastic one at 5 -
// 1.5 * 1.125 = 3.3125.
TEST_F(TweenMove, FollowsItsEaseAndEndsExactlyAtStartPlusDistanceWithOneCallback) {
    struct Case {
        Ease ease;
        // World y after the first of five frames, from 5 down by 1.5.
        float yAfterOneFrame;
    };
    // The elastic curve is at 1.125 at a fifth of the way: past the target already.
    const Case cases[] = {{Ease::linear, 4.7F}, {Ease::outElastic, 3.3125F}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        SceneObject& reel = engine.createObject("reel");
        reel.transform().setPosition({2, 5, 1});
        int calls = 0;
        tweens.moveY(reel, -1.5F, 0.5F, c.ease, [&calls] { ++calls; });
        engine.runFrame();
        EXPECT_NEAR(reel.transform().position().y, c.yAfterOneFrame, 1e-5F);
        engine.runFrames(3);
        EXPECT_EQ(calls, 0);
        engine.runFrame();
        // Compared exactly, so the last frame has to land on start plus distance whatever rounding
        // or overshoot came before.
        EXPECT_EQ(reel.transform().position(), (Vec3{2, 5.0F - 1.5F, 1}));
        EXPECT_EQ(calls, 1);
        engine.runFrames(3);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(tweens.runningCount(), 0U);
    }
}

// The reel starts at world y 100 + 2 * 1 = 102, is at 100 after the first of two frames and ends
// at 98, which is (98 - 100) / 2 = -1 in the machine's space.
TEST_F(TweenMove, ChangesOnlyTheWorldYAndLeavesOtherAxesToOthers) {
    SceneObject& machine = engine.createObject("machine");
    machine.transform().setPosition({10, 100, 0});
    machine.transform().setLocalScale({2, 2, 1});
    SceneObject& reel = engine.createObject("reel", &machine);
    reel.transform().setLocalPosition({1, 1, 0});
    tweens.moveY(reel, -4, 0.2F, Ease::linear, nullptr);
    engine.runFrame();
    // Something else places the reel across while it moves down.
    Vec3 across = reel.transform().position();
    // The move must take x and z afresh in the next frame. Writing back a position saved at its
    // start would pull x from 50 to 12 again.
    reel.transform().setPosition({50, across.y, across.z});
    engine.runFrame();
    EXPECT_NEAR(reel.transform().position().x, 50, 1e-4F);
    // Four world units are two local ones under the doubled scale.
    EXPECT_NEAR(reel.transform().position().y, 98, 1e-4F);
    EXPECT_NEAR(reel.transform().localPosition().y, -1, 1e-5F);
}

TEST(TweenChain, StepsOfWholeFramesEndInTheirFramesAndTheMovesAddUp) {
    Engine engine;  // 60 frames a second
    SceneObject& reel = engine.createObject("reel");
    SteppingReel stepping{engine.tweens(), reel, engine.time(), 2.0F / 60.0F, 3, {}};
    stepping.step();
    engine.runFrames(10);
    EXPECT_EQ(stepping.landedFrames, (std::vector<long long>{2, 4, 6}));
    EXPECT_EQ(reel.transform().position().y, -3.0F);
}

TEST(TweenChain, AStepStartedInACallbackKeepsItsPaceEvenInAReusedRecord) {
    Engine engine;
    SceneObject& reel = engine.createObject("reel");
    SteppingReel stepping{engine.tweens(), reel, engine.time(), 2.0F / 60.0F, 2, {}};
    stepping.step();
    // Started after the step and killed before the frame: its record lies
    // after the step's in the start order while the step's callback runs.
    int ignored = 0;
    TweenHandle killed = engine.tweens().animateInt(ignored, 5, 1, nullptr);
    engine.runFrame();
    killed.kill();
    killed.reset();
    engine.runFrames(5);
    EXPECT_EQ(stepping.landedFrames, (std::vector<long long>{2, 4}));
}

// Steps of 0.033 s, as a reel takes them, chained from their callbacks: whatever the frame rate each step ends in
// the frame that holds its moment, and a frame longer than a step runs every step it holds.
TEST(TweenChain, StepsEndInTheFrameThatHoldsTheirMomentAtAnyFrameRate) {
    constexpr int STEPS = 45;
    constexpr float STEP_SECONDS = 0.033F;
    for (double frame : {1.0 / 3.0, 1.0 / 30.0, 1.0 / 60.0, 1.0 / 63.0, 1.0 / 144.0, 1.0 / 480.0}) {
        SCOPED_TRACE(testing::Message() << "frames of " << frame << " s");
        Engine engine{std::make_unique<FixedStepClock>(frame)};
        SceneObject& reel = engine.createObject("reel");
        SteppingReel stepping{engine.tweens(), reel, engine.time(), STEP_SECONDS, STEPS, {}};
        stepping.step();
        engine.runFrames(static_cast<long long>(STEPS * STEP_SECONDS / frame) + 3);
        ASSERT_EQ(stepping.landedFrames.size(), static_cast<std::size_t>(STEPS));
        for (int k = 1; k <= STEPS; ++k) {
            const double due = k * static_cast<double>(STEP_SECONDS);
            const auto expected = static_cast<long long>(std::ceil(due / frame - 1e-6));
            EXPECT_EQ(stepping.landedFrames[static_cast<std::size_t>(k - 1)], expected) << "step " << k;
        }
        EXPECT_EQ(reel.transform().position().y, -static_cast<float>(STEPS));
    }
}

// Two chains of different steps: within a frame their callbacks run in the order of their moments, and steps due
// at one moment in the order they were started, the same in one long frame as in many short ones.
TEST(TweenChain, ChainsInterleaveByTheirMomentsInLongAndShortFrames) {
    auto journalAt = [](double frame) {
        TweenRunner tweens;
        std::vector<std::string> journal;
        int a = 0;
        int b = 0;
        std::function<void(int, int)> chain = [&](int which, int left) {
            int& value = which == 0 ? a : b;
            // Binary fractions, so that 3 steps of one and 2 of the other meet exactly at 0.1875 s.
            const float seconds = which == 0 ? 0.0625F : 0.09375F;
            tweens.animateInt(value, value + 1, seconds, [&, which, left] {
                journal.push_back(std::string(which == 0 ? "a" : "b") + std::to_string(which == 0 ? a : b));
                if (left > 1) chain(which, left - 1);
            });
        };
        chain(0, 4);
        chain(1, 2);
        for (double passed = 0; passed < 0.25; passed += frame) tweens.advance(static_cast<float>(frame));
        return journal;
    };
    // b2 started at 0.09375 s, before a3 (at 0.125 s): at 0.1875 s it calls back first.
    const std::vector<std::string> expected{"a1", "b1", "a2", "b2", "a3", "a4"};
    EXPECT_EQ(journalAt(0.25), expected);
    EXPECT_EQ(journalAt(1.0 / 64.0), expected);
}

TEST(TweenChain, AnEmptyStepStartedInACallbackCompletesInTheNextAdvance) {
    TweenRunner tweens;
    int value = 0;
    int calls = 0;
    std::function<void()> again = [&] {
        ++calls;
        tweens.animateInt(value, 0, 0, again);
    };
    tweens.animateInt(value, 0, 0, again);
    for (int advance = 1; advance <= 3; ++advance) {
        tweens.advance(0.1F);
        EXPECT_EQ(calls, advance);
    }
}

TEST(TweenTimer, CallsBackInStepWithTheTweensAndIsDroppedWithItsOwner) {
    Engine engine{std::make_unique<FixedStepClock>(1.0 / 3.0)};
    SceneObject& reel = engine.createObject("reel");
    std::vector<std::string> journal;
    // A final step of 0.05 s with its half-way report, both started from a step's callback within one long frame.
    engine.tweens().moveY(reel, -1, 0.25F, Ease::linear, [&] {
        journal.push_back("land");
        engine.tweens().moveY(reel, -1, 0.05F, Ease::linear, [&] { journal.push_back("rest"); });
        engine.tweens().after(
            0.025F, [&] { journal.push_back("half way"); }, &reel.lifetime());
    });
    engine.runFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"land", "half way", "rest"}));

    SceneObject& doomed = engine.createObject("doomed");
    int calls = 0;
    TweenHandle timer = engine.tweens().after(
        0.5F, [&calls] { ++calls; }, &doomed.lifetime());
    engine.destroy(doomed);
    engine.runFrames(3);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(timer.isComplete());
}

// Adding up a rounded float step can leave the sum a hair short of the duration, which would delay
// the end by a frame. The steps and lengths here cover 90 such sums.
TEST(TweenTiming, ADurationOfWholeFramesEndsInThatFrame) {
    for (double step : {1.0 / 60.0, 0.1, 1.0 / 30.0}) {
        for (int frames = 1; frames <= 30; ++frames) {
            SCOPED_TRACE(testing::Message() << frames << " frames of " << step << " s");
            TweenRunner tweens;
            int value = 0;
            int endedAt = 0;
            int advances = 0;
            tweens.animateInt(value, 1, static_cast<float>(frames * step), [&] { endedAt = advances; });
            // Two advances beyond the due one let a late ending show up as its own frame number
            // instead of as 0.
            while (advances < frames + 2) {
                ++advances;
                tweens.advance(static_cast<float>(step));
            }
            EXPECT_EQ(endedAt, frames);
        }
    }
}

// Starting such a tween must neither write nor call back, so the caller holds the handle before
// anything happens. Advancing by 0 still has to finish it, without relying on elapsed time divided
// by duration.
TEST(TweenTiming, ADurationOfZeroOrLessCompletesInTheNextAdvance) {
    for (float duration : {0.0F, -1.0F}) {
        SCOPED_TRACE(duration);
        TweenRunner tweens;
        int value = 0;
        int calls = 0;
        TweenHandle count = tweens.animateInt(value, 5, duration, [&calls] { ++calls; });
        EXPECT_TRUE(count.isAlive());
        EXPECT_EQ(value, 0);
        tweens.advance(0);
        EXPECT_EQ(value, 5);
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(count.isComplete());
    }
}

TEST_F(TweenOrder, CallbacksOfTweensEndingInOneFrameRunInTheOrderOfTheirMomentsThenOfTheirStart) {
    std::vector<std::string> journal;
    int a = 0;
    int b = 0;
    int c = 0;
    tweens.animateInt(a, 9, 0.3F, [&] { journal.push_back("first"); });
    engine.runFrame();
    tweens.animateInt(b, 9, 0.2F, [&] { journal.push_back("second"); });
    tweens.animateInt(c, 9, 0.15F, [&] { journal.push_back("third"); });
    engine.runFrame();
    EXPECT_TRUE(journal.empty());
    engine.runFrame();
    // The third was due at 0.25 s, the other two together at 0.3 s.
    EXPECT_EQ(journal, (std::vector<std::string>{"third", "first", "second"}));
}

TEST_F(TweenOrder, KilledTweensStopWhereTheyAreAndNeverCallBack) {
    std::vector<std::string> journal;
    int a = 0;
    int c = 0;
    TweenHandle stopped = tweens.animateInt(c, 10, 1, [&] { journal.push_back("stopped"); });
    engine.runFrames(3);
    stopped.kill();
    // Read after the kill, so the later comparison catches a write in a following frame as well as
    // a jump to the end value.
    const int heldAt = c;
    EXPECT_GT(heldAt, 0);
    engine.runFrames(20);
    EXPECT_EQ(c, heldAt);
    EXPECT_FALSE(stopped.isAlive());
    EXPECT_FALSE(stopped.isComplete());

    SceneObject& reel = engine.createObject("reel");
    tweens.moveY(reel, 1, 0.5F, Ease::linear, [&] { journal.push_back("move"); });
    tweens.animateInt(a, 5, 0.5F, [&] { journal.push_back("count"); });
    EXPECT_EQ(tweens.runningCount(), 2U);
    // No frame has run since these two were started, so their targets must still hold their first
    // values at the end.
    tweens.killAll();
    EXPECT_EQ(tweens.runningCount(), 0U);
    engine.runFrames(10);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(a, 0);
    EXPECT_EQ(reel.transform().position().y, 0);
}

TEST_F(TweenOrder, AKillFromAnEarlierCallbackStopsATweenDueInTheSameFrame) {
    std::vector<std::string> journal;
    int a = 0;
    int b = 0;
    // Declared before the first callback, which captures it by reference, and filled in
    // afterwards. By the second frame, when both tweens are due, the callback sees the real
    // handle.
    TweenHandle victim;
    tweens.animateInt(a, 10, 0.2F, [&] {
        journal.push_back("killer");
        victim.kill();
    });
    victim = tweens.animateInt(b, 10, 0.2F, [&] { journal.push_back("victim"); });
    engine.runFrames(5);
    EXPECT_EQ(journal, (std::vector<std::string>{"killer"}));
    EXPECT_FALSE(victim.isComplete());
}

TEST_F(TweenMove, ADestroyedTargetDropsItsMoveWithoutCallback) {
    SceneObject& reel = engine.createObject("reel");
    int calls = 0;
    TweenHandle move = tweens.moveY(reel, -1, 0.5F, Ease::linear, [&calls] { ++calls; });
    engine.runFrame();
    engine.destroy(reel);
    engine.runFrame();
    // Gone at the end of that frame: the handle knows before the next advance.
    EXPECT_FALSE(move.isAlive());
    EXPECT_EQ(tweens.runningCount(), 0U);
    // Completing a dropped move must not write to the destroyed reel or run the callback.
    move.complete();
    engine.runFrames(10);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(move.isComplete());
}

// Values between the ends must be rounded towards the start. In the last frame before the end
// outQuad gives 0.9975, and 40 * 0.9975 = 39.9 has to show as 39; rounding to nearest would show
// 40 a frame early. For 0 to 1 this means nineteen frames of 0.
TEST_F(TweenCountUp, CountsMonotonicallyAndShowsTheTargetOnlyAtTheEnd) {
    struct Case {
        int from;
        int to;
        Ease ease;
    };
    const Case cases[] = {
        {0, 40, Ease::outQuad}, {100, 0, Ease::outQuad}, {-5, 5, Ease::linear},
        {0, 1, Ease::outQuad},  {7, 7, Ease::outQuad},   {-2'000'000'000, 2'000'000'000, Ease::linear},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        TweenRunner runner;
        int value = c.from;
        int calls = 0;
        runner.animateInt(
            value, c.to, 2, [&calls] { ++calls; }, c.ease);
        // The widest case spans four thousand million, more than an int holds, so the differences
        // are taken as long long. Equal ends count as upwards.
        const long long direction = c.to >= c.from ? 1 : -1;
        int previous = value;
        for (int frame = 1; frame < 20; ++frame) {
            runner.advance(0.1F);
            EXPECT_GE((static_cast<long long>(value) - previous) * direction, 0) << "frame " << frame;
            EXPECT_GE((static_cast<long long>(value) - c.from) * direction, 0) << "frame " << frame;
            if (c.from != c.to) {
                EXPECT_NE(value, c.to) << "frame " << frame;
            }
            previous = value;
        }
        EXPECT_EQ(calls, 0);
        runner.advance(0.1F);
        EXPECT_EQ(value, c.to);
        EXPECT_EQ(calls, 1);
    }
}

// The order inside complete() matters: 40 is written first, so the callback adds the full amount
// and 100 becomes 140. Nothing may be written after the callback, or shown would be 40 again
// instead of 0.
TEST_F(TweenCountUp, CompleteWritesTheEndValueThenCallsBackOnceAndAtOnce) {
    int credits = 100;
    int shown = 0;
    int calls = 0;
    // As a purse does: the end step moves the counted amount into the credits.
    TweenHandle count = tweens.animateInt(shown, 40, 2, [&] {
        ++calls;
        credits += shown;
        shown = 0;
    });
    EXPECT_TRUE(count.exists());
    EXPECT_TRUE(count.isAlive());
    EXPECT_FALSE(count.isComplete());
    tweens.advance(0.5F);
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 40);
    count.complete();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(credits, 140);
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(count.isAlive());
    EXPECT_TRUE(count.isComplete());
    count.complete();
    // Killing after completion must not turn the tween into a killed one, so isComplete() still
    // holds below.
    count.kill();
    tweens.advance(5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(count.isComplete());
}

TEST(TweenHandles, AnswerExactlyLongAfterTheirTweenEnded) {
    TweenRunner tweens;
    int value = 0;
    TweenHandle none;
    EXPECT_FALSE(none.exists());
    EXPECT_FALSE(none.isAlive());
    EXPECT_FALSE(none.isComplete());
    // On a handle that never had a tween these calls do nothing.
    none.complete();
    none.kill();

    TweenHandle finished = tweens.animateInt(value, 3, 0.1F, nullptr);
    // Shares its target with the finished tween, so the value of 3 at the end also shows that the
    // killed one never wrote its 9.
    TweenHandle killed = tweens.animateInt(value, 9, 0.1F, nullptr);
    killed.kill();
    tweens.advance(0.1F);
    const TweenHandle copy = finished;
    // Many more tweens come and go, through every record that could be reused.
    for (int i = 0; i < 100; ++i) {
        // Lives for one round only, so its tweens must end within it. A duration of 0 makes them
        // do so in the advance below.
        int scratch = 0;
        tweens.animateInt(scratch, 1, 0, nullptr);
        TweenHandle kept = tweens.animateInt(scratch, 1, 0, nullptr);
        tweens.advance(0.1F);
        EXPECT_TRUE(kept.isComplete());
    }
    int other = 0;
    // Likely to sit where an ended tween was, so a stale handle that mistook it for its own would
    // complete or kill it below.
    TweenHandle fresh = tweens.animateInt(other, 5, 1, nullptr);
    EXPECT_TRUE(finished.isComplete());
    EXPECT_TRUE(copy.isComplete());
    EXPECT_FALSE(finished.isAlive());
    EXPECT_FALSE(killed.isComplete());
    EXPECT_FALSE(killed.isAlive());
    EXPECT_TRUE(fresh.isAlive());
    // Completing or killing an ended tween leaves the others alone.
    finished.complete();
    killed.kill();
    EXPECT_TRUE(fresh.isAlive());
    EXPECT_EQ(value, 3);
}

TEST_F(TweenCountUp, ADestroyedOwnerDropsTheCountWithoutWritingOrCallingBack) {
    struct Purse : Component {
        int countingQueue = 0;
    };
    Purse& purse = engine.createObject("machine").addComponent<Purse>();
    int calls = 0;
    TweenHandle count = tweens.animateInt(
        purse.countingQueue, 40, 2, [&calls] { ++calls; }, Ease::outQuad, &purse.lifetime());
    engine.runFrame();
    EXPECT_GT(purse.countingQueue, 0);
    // From the end of the next frame the purse reference dangles, so the checks after it use only
    // the handle, the call counter and the runner.
    engine.destroy(purse.object());
    engine.runFrame();
    EXPECT_FALSE(count.isAlive());
    // Writing into the purse now would be a use after free.
    count.complete();
    engine.runFrames(30);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(count.isComplete());
    EXPECT_EQ(tweens.runningCount(), 0U);
}

TEST_F(TweenCountUp, ANewCountEndsTheRunningOneFirstThroughTheSameHandle) {
    // The pattern of a purse that pays a second win while the first still counts.
    struct Purse {
        explicit Purse(TweenRunner& runner) : tweens(runner) {}

        TweenRunner& tweens;
        int credits = 100;
        int queue = 0;
        int countingQueue = 0;
        TweenHandle creditsTween;

        // Stays level when a count ends: 100 + 40 before the callback and 140 + 0 after it.
        int readout() const { return credits + countingQueue; }
        void awardWin(int amount) {
            // Must come before the new amount is stored. complete() runs completed() at once,
            // which pays out queue; with queue already set to 30, the first win of 40 would be
            // paid as 30.
            if (creditsTween.isAlive()) creditsTween.complete();
            queue = amount;
            creditsTween = tweens.animateInt(countingQueue, amount, 2, [this] { completed(); });
        }
        // Pays the whole queued amount rather than the counted one, then clears both so that the
        // next count starts from 0.
        void completed() {
            credits += queue;
            queue = 0;
            countingQueue = 0;
        }
    };
    Purse purse(tweens);
    purse.awardWin(40);
    int previous = purse.readout();
    for (int frame = 0; frame < 10; ++frame) {
        engine.runFrame();
        EXPECT_GE(purse.readout(), previous);
        previous = purse.readout();
    }
    EXPECT_GT(purse.readout(), 100);
    EXPECT_LT(purse.readout(), 140);
    // Halfway through the first count, this pays its 40 in full and starts the second, which has
    // written nothing until the next frame. Twenty frames later the credits are 140 + 30 = 170.
    purse.awardWin(30);
    EXPECT_EQ(purse.credits, 140);
    EXPECT_EQ(purse.countingQueue, 0);
    EXPECT_TRUE(purse.creditsTween.isAlive());
    engine.runFrames(20);
    EXPECT_EQ(purse.credits, 170);
    EXPECT_EQ(purse.readout(), 170);
    EXPECT_FALSE(purse.creditsTween.isAlive());
    EXPECT_TRUE(purse.creditsTween.isComplete());
}

}  // namespace
}  // namespace engine
