#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/loop/engine.h"
#include "engine/loop/routine.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

// A component whose routines note the frame at each step.
struct Stepper : Component {
    Journal* journal = nullptr;

    void note(const std::string& what) { journal->push_back(what + "@" + std::to_string(engine().time().frameCount)); }

    Routine waitSeconds(float seconds) {
        note("begin");
        co_await WaitSeconds{seconds};
        note("after");
    }

    // With a count of 2 the steps fall in the starting frame and the one after, and "end" in the
    // frame after that.
    Routine everyFrame(int count) {
        for (int i = 0; i < count; ++i) {
            note("step");
            co_await NextFrame{};
        }
        note("end");
    }

    // The flag is read through the pointer at each check, so it has to outlive the routine.
    Routine untilFlag(const bool* flag) {
        co_await waitUntil([flag] { return *flag; });
        note("flag");
    }

    Routine stopsItself() {
        note("before stop");
        // Stopping does not break off the step that is running: it goes on to the next co_await
        // and is not resumed from there.
        stopAllRoutines();
        note("still in this step");
        co_await NextFrame{};
        note("never");
    }

    Routine waitsInARow(int count, float seconds) {
        for (int i = 0; i < count; ++i) co_await WaitSeconds{seconds};
        note("done");
    }

    Routine blink(float seconds) {
        while (true) {
            co_await WaitSeconds{seconds};
            note("blink");
        }
    }

    // A link starts the next one only after its own wait, and a zero wait still takes a frame, so
    // chain(3) needs three frames.
    Routine chain(int remaining) {
        co_await WaitSeconds{0};
        note("link" + std::to_string(remaining));
        if (remaining > 1) startRoutine(chain(remaining - 1));
    }
};

struct RoutineTest : testing::Test {
    Journal journal;
    Engine engine{std::make_unique<FixedStepClock>(0.1)};
    // makeStepper() uses the journal and the engine, so both must be declared before this member.
    Stepper& stepper = makeStepper();

    Stepper& makeStepper() {
        Stepper& created = engine.createObject("stepper").addComponent<Stepper>();
        created.journal = &journal;
        return created;
    }
};

TEST_F(RoutineTest, TheFirstStepRunsAtOnceAndWaitsEndInLaterFrames) {
    engine.runFrame();  // frame 1
    stepper.startRoutine(stepper.waitSeconds(0.3F));
    EXPECT_EQ(journal, Journal{"begin@1"});
    engine.runFrames(2);
    EXPECT_EQ(journal, Journal{"begin@1"});
    engine.runFrame();  // game time 0.4 = 0.1 + 0.3
    EXPECT_EQ(journal, (Journal{"begin@1", "after@4"}));
}

// Each wait of a row begins when the one before was due, not when the frame ran it: four waits of 0.25 s end at
// 1 s, in frame 10, rather than losing the rest of a frame to each (frame 12).
TEST_F(RoutineTest, WaitsInARowAddUpToTheirSum) {
    stepper.startRoutine(stepper.waitsInARow(4, 0.25F));
    engine.runFrames(12);
    EXPECT_EQ(journal, Journal{"done@10"});
}

// A clock that gives each frame the next of its steps, then the last one again.
class StepListClock final : public Clock {
public:
    explicit StepListClock(std::vector<double> steps) : steps_(std::move(steps)) {}
    double advance() override { return steps_[std::min(next_++, steps_.size() - 1)]; }

private:
    std::vector<double> steps_;
    std::size_t next_ = 0;
};

// After a frame much longer than its waits, a routine takes up its pace again from that frame instead of running
// in every frame until it has made up the waits the long frame held.
TEST(RoutineCatchUp, ARoutineBehindByMoreThanAFrameTakesUpFromTheFrame) {
    Journal journal;
    Engine engine{std::make_unique<StepListClock>(std::vector<double>{0.5, 0.01})};
    Stepper& stepper = engine.createObject("stepper").addComponent<Stepper>();
    stepper.journal = &journal;
    stepper.startRoutine(stepper.blink(0.1F));
    // Frame 1 ends at 0.5 s; frame n after it at 0.5 + 0.01 (n - 1) s.
    engine.runFrames(22);
    EXPECT_EQ(journal, (Journal{"blink@1", "blink@2", "blink@11", "blink@21"}));
}

TEST_F(RoutineTest, AZeroSecondWaitResumesInTheNextFrame) {
    stepper.startRoutine(stepper.waitSeconds(0));
    engine.runFrame();
    EXPECT_EQ(journal, (Journal{"begin@0", "after@1"}));
}

TEST_F(RoutineTest, NextFrameAndPredicateWaits) {
    bool flag = false;
    RoutineHandle frames = stepper.startRoutine(stepper.everyFrame(2));
    stepper.startRoutine(stepper.untilFlag(&flag));
    // The flag stays false through three frames, so that routine keeps waiting while the other one
    // finishes in frame 2.
    engine.runFrames(3);
    EXPECT_TRUE(frames.isDone());
    flag = true;
    engine.runFrame();
    EXPECT_EQ(journal, (Journal{"step@0", "step@1", "end@2", "flag@4"}));
}

TEST_F(RoutineTest, StoppingEndsEveryRoutineOfTheComponentWhereverItWaits) {
    // One routine waits for a time and the other for the next frame, so stopping has to clear both
    // kinds of wait.
    RoutineHandle a = stepper.startRoutine(stepper.waitSeconds(0.2F));
    RoutineHandle b = stepper.startRoutine(stepper.everyFrame(5));
    stepper.stopAllRoutines();
    engine.runFrames(5);
    EXPECT_TRUE(a.isDone());
    EXPECT_TRUE(b.isDone());
    EXPECT_EQ(journal, (Journal{"begin@0", "step@0"}));
    EXPECT_EQ(engine.routines().waitingCount(), 0U);
}

TEST_F(RoutineTest, ARoutineThatStopsItsOwnComponentEndsAtItsNextWait) {
    stepper.startRoutine(stepper.stopsItself());
    engine.runFrames(2);
    EXPECT_EQ(journal, (Journal{"before stop@0", "still in this step@0"}));
}

TEST_F(RoutineTest, ChainedRoutinesEachWaitTheirOwnFrame) {
    stepper.startRoutine(stepper.chain(3));
    engine.runFrames(4);
    EXPECT_EQ(journal, (Journal{"link3@1", "link2@2", "link1@3"}));
}

TEST_F(RoutineTest, RoutinesOfADestroyedOrDeactivatedComponentNeverRunAgain) {
    stepper.startRoutine(stepper.everyFrame(10));
    engine.runFrame();
    engine.destroy(stepper.object());
    engine.runFrame();  // the routine resumes once more, then the object goes
    Journal atDestruction = journal;
    engine.runFrames(3);
    EXPECT_EQ(journal, atDestruction);

    // The first stepper was destroyed above, so this part needs a new one.
    Stepper& other = makeStepper();
    other.startRoutine(other.everyFrame(10));
    other.object().setActive(false);
    Journal atDeactivation = journal;
    // Activating the object again does not bring back the routines that deactivation ended.
    other.object().setActive(true);
    engine.runFrames(3);
    EXPECT_EQ(journal, atDeactivation);
}

}  // namespace
}  // namespace engine
