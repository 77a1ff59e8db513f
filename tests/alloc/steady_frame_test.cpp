#include <gtest/gtest.h>

#include "engine/loop/engine.h"
#include "engine/loop/event.h"
#include "engine/loop/routine.h"
#include "support/allocation_counter.h"

namespace engine {
namespace {

Event<int> onStep;

// Busy in every way a spinning machine is: updates, waits, delayed calls,
// events, stored settings.
class Busy : public Component {
public:
    int heard = 0;

    Busy() { expose<&Busy::tick>("tick"); }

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
        startRoutine(blink());
        startRoutine(watch());
        invoke("tick", 0.05F);
    }
    void onUpdate() override {
        onStep.raise(1);
        engine().settings().setInt("_credits", heard);
        Vec3 position = transform().localPosition();
        transform().setLocalPosition({position.x, position.y - 0.01F, position.z});
    }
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
    // Start-up: the first frames fill every list to its working size.
    engine.runFrames(30);

    testsupport::AllocationCounter counter;
    engine.runFrames(120);
    EXPECT_EQ(counter.count(), 0U);
    EXPECT_GT(engine.routines().waitingCount(), 0U);

    // The counter does count: making an object allocates.
    testsupport::AllocationCounter check;
    engine.createObject("late");
    EXPECT_GT(check.count(), 0U);
}

}  // namespace
}  // namespace engine
