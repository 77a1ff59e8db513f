#include <gtest/gtest.h>

#include "engine/loop/engine.h"
#include "engine/loop/event.h"
#include "engine/loop/routine.h"
#include "engine/tween/tween_runner.h"
#include "support/allocation_counter.h"

namespace engine {
namespace {

Event<int> onStep;

// Busy in every way a spinning machine is: updates, chained moves, count-ups,
// waits, delayed calls, events, stored settings.
class Busy : public Component {
public:
    int heard = 0;

    Busy() { expose<&Busy::tick>("tick"); }

    // A reel's steps: each move's end starts the next one.
    void step() {
        engine().tweens().moveY(object(), -0.5F, 1.0F / 30.0F, Ease::linear, [this] { step(); });
    }
    // A count-up that a new one replaces before it ends, as a second win does.
    void countUp() {
        if (count_.isAlive()) count_.complete();
        shown_ = 0;
        count_ = engine().tweens().animateInt(
            shown_, 500, 2.0F, [] {}, Ease::outQuad, &lifetime());
    }

    void tick() { invoke("tick", 0.05F); }
    void hear(int value) { heard += value; }

    Routine blink() {
        while (true) {
            co_await WaitSeconds{0.1F};
            co_await NextFrame{};
        }
    }

    Routine watch() {
        co_await waitUntil([this] { return heard < 0; });
    }

protected:
    void onEnabled() override { onStep.add<&Busy::hear>(this); }
    void onDisabled() override { onStep.remove<&Busy::hear>(this); }
    void onStarted() override {
        step();
        countUp();
        startRoutine(blink());
        startRoutine(watch());
        invoke("tick", 0.05F);
    }
    void onUpdate() override {
        if (engine().time().frameCount % 45 == 0) countUp();
        onStep.raise(1);
        engine().settings().setInt("_credits", heard);
        Vec3 position = transform().localPosition();
        transform().setLocalPosition({position.x + 0.01F, position.y, position.z});
    }

private:
    int shown_ = 0;
    TweenHandle count_;
};

TEST(SteadyStateFrame, MakesNoHeapAllocation) {
    Engine engine;
    SceneObject& machine = engine.createObject("machine");
    for (int i = 0; i < 20; ++i) {
        SceneObject& child = engine.createObject("busy" + std::to_string(i), &machine);
        child.addComponent<Busy>();
        child.addComponent<Trigger2D>();
    }
    engine.settings().setInt("_credits", 0);
    // Start-up: the first frames, with two count-up replacements, fill every
    // list and pool to its working size.
    engine.runFrames(100);

    testsupport::AllocationCounter counter;
    engine.runFrames(120);
    EXPECT_EQ(counter.count(), 0U);
    EXPECT_GT(engine.routines().waitingCount(), 0U);
    EXPECT_GT(engine.tweens().runningCount(), 20U);

    // The counter does count: making an object allocates.
    testsupport::AllocationCounter check;
    engine.createObject("late");
    EXPECT_GT(check.count(), 0U);
}

}  // namespace
}  // namespace engine
