#include <gtest/gtest.h>

#include <vector>

#include "engine/loop/engine.h"
#include "support/hook_recorder.h"

namespace engine {
namespace {

using testsupport::HookRecorder;
using testsupport::Journal;
using testsupport::only;

TEST(Lifecycle, AFrameCallsTheHooksInTreeOrder) {
    // Declared before the engine, so it is destroyed after it: the engine's teardown still writes
    // disabled and destroyed entries into it.
    Journal journal;
    Engine engine;
    SceneObject& root = engine.createObject("root");
    root.addComponent<HookRecorder>(journal, "root1");
    SceneObject& child = engine.createObject("child", &root);
    child.addComponent<HookRecorder>(journal, "child");
    // Added after the child's component on purpose. The entries for creation follow the order of
    // adding, while a frame visits both components of root before the child.
    root.addComponent<HookRecorder>(journal, "root2");
    engine.createObject("second").addComponent<HookRecorder>(journal, "second");

    // Created and enabled run when each component is added to an active object.
    EXPECT_EQ(journal, (Journal{"root1.created", "root1.enabled", "child.created", "child.enabled", "root2.created",
                                "root2.enabled", "second.created", "second.enabled"}));
    journal.clear();
    engine.runFrame();
    // Each phase covers the whole tree before the next begins, so every component has started
    // before the first update runs.
    EXPECT_EQ(journal, (Journal{"root1.started", "root2.started", "child.started", "second.started", "root1.update",
                                "root2.update", "child.update", "second.update", "root1.gui", "root2.gui", "child.gui",
                                "second.gui"}));
    journal.clear();
    engine.runFrame();
    // Started runs once in a component's life, so the second frame brings updates only.
    EXPECT_EQ(only(journal, "started"), Journal{});
    EXPECT_EQ(only(journal, "update").size(), 4U);
}

TEST(Lifecycle, AnInactiveObjectIsCreatedWhenFirstActivated) {
    Journal journal;
    Engine engine;
    SceneObject& object = engine.createObject("reel");
    object.setActive(false);
    auto& recorder = object.addComponent<HookRecorder>(journal, "reel");
    EXPECT_EQ(journal, Journal{});

    object.setActive(true);
    EXPECT_EQ(journal, (Journal{"reel.created", "reel.enabled"}));
    object.setActive(false);
    object.setActive(true);
    recorder.setEnabled(false);
    // The second activation brings enabled but not created, which runs only the first time.
    EXPECT_EQ(journal, (Journal{"reel.created", "reel.enabled", "reel.disabled", "reel.enabled", "reel.disabled"}));

    journal.clear();
    engine.runFrame();
    // A disabled component neither starts nor updates.
    EXPECT_EQ(journal, Journal{});
    recorder.setEnabled(true);
    engine.runFrame();
    // The earlier frame passed while the component was disabled, so its start was put off until
    // now.
    EXPECT_EQ(journal, (Journal{"reel.enabled", "reel.started", "reel.update", "reel.gui"}));
}

TEST(Lifecycle, DestructionWaitsForTheEndOfTheFrame) {
    Journal journal;
    Engine engine;
    SceneObject& parent = engine.createObject("parent");
    parent.addComponent<HookRecorder>(journal, "parent");
    engine.createObject("child", &parent).addComponent<HookRecorder>(journal, "child");
    SceneObject& other = engine.createObject("other");
    auto& doomed = other.addComponent<HookRecorder>(journal, "doomed");
    auto& kept = other.addComponent<HookRecorder>(journal, "kept");
    engine.runFrame();
    journal.clear();

    // From this request on, parent and child get no update or gui, although both can still be
    // found until the frame ends.
    engine.destroy(parent);
    doomed.destroy();
    EXPECT_NE(engine.findObject("parent"), nullptr);
    engine.runFrame();
    // The component goes before the object although the object was requested first, and parent has
    // both of its hooks run before child gets its own.
    EXPECT_EQ(journal, (Journal{"kept.update", "kept.gui", "doomed.disabled", "doomed.destroyed", "parent.disabled",
                                "parent.destroyed", "child.disabled", "child.destroyed"}));
    EXPECT_EQ(engine.findObject("parent"), nullptr);
    EXPECT_EQ(other.componentCount(), 1U);
    EXPECT_EQ(other.getComponent<HookRecorder>(), &kept);
}

TEST(Lifecycle, AppEventsReachEveryLiveComponent) {
    Journal journal;
    Engine engine;
    engine.createObject("a").addComponent<HookRecorder>(journal, "a");
    SceneObject& hidden = engine.createObject("b");
    hidden.addComponent<HookRecorder>(journal, "b");
    hidden.setActive(false);
    journal.clear();

    engine.setPaused(true);
    engine.setPaused(false);
    engine.setFocused(false);
    engine.setFocused(true);
    engine.quit();
    // Quitting happens once, however many parts of the program ask for it, and loses the focus and pauses first.
    engine.quit();
    EXPECT_EQ(journal, (Journal{"a.paused", "a.resumed", "a.blur", "a.focus", "a.blur", "a.paused", "a.quitting"}));
    EXPECT_TRUE(engine.quitRequested());
}

TEST(Lifecycle, PauseAndFocusReachTheComponentsOnlyWhenTheyChange) {
    const struct {
        const char* name;
        std::vector<AppEvent> events;
        Journal expected;
    } cases[] = {
        {"a second pause", {AppEvent::paused, AppEvent::paused, AppEvent::resumed}, {"a.paused", "a.resumed"}},
        {"a resume without a pause", {AppEvent::resumed, AppEvent::focusGained}, {}},
        {"focus lost twice",
         {AppEvent::focusLost, AppEvent::focusLost, AppEvent::focusGained, AppEvent::focusGained},
         {"a.blur", "a.focus"}},
        {"a phone's background and back",
         {AppEvent::focusLost, AppEvent::paused, AppEvent::resumed, AppEvent::focusGained},
         {"a.blur", "a.paused", "a.resumed", "a.focus"}},
        // Closing a minimised window: paused already, so the quit only loses the focus.
        {"quitting while paused",
         {AppEvent::paused, AppEvent::quitting, AppEvent::quitting},
         {"a.paused", "a.blur", "a.quitting"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Journal journal;
        Engine engine;
        engine.createObject("a").addComponent<HookRecorder>(journal, "a");
        std::vector<AppEvent> raised;
        engine.onAppEvent.add([&raised](AppEvent event) { raised.push_back(event); });
        journal.clear();
        for (AppEvent event : c.events) engine.deliver(event);
        EXPECT_EQ(journal, c.expected);
        // The engine's own event follows what reached the components.
        EXPECT_EQ(raised.size(), c.expected.size());
    }
}

TEST(Lifecycle, AHookThatPausesFromAFocusHandlerLeavesTheOtherComponentsTheirTurn) {
    struct PausesOnBlur : Component {
        void onFocusLost() override { engine().setPaused(true); }
    };
    Journal journal;
    Engine engine;
    engine.createObject("first").addComponent<PausesOnBlur>();
    engine.createObject("a").addComponent<HookRecorder>(journal, "a");
    journal.clear();
    engine.setFocused(false);
    EXPECT_EQ(journal, (Journal{"a.paused", "a.blur"}));
}

TEST(Lifecycle, ObjectsCreatedDuringAFrameJoinInTheNextOne) {
    struct Spawner : Component {
        Journal* journal = nullptr;
        void onUpdate() override {
            // Spawns once only; without the check the second frame would add another child and
            // more entries.
            if (object().childCount() == 0)
                engine().createObject("spawned", &object()).addComponent<HookRecorder>(*journal, "spawned");
        }
    };
    Journal journal;
    Engine engine;
    engine.createObject("spawner").addComponent<Spawner>().journal = &journal;
    engine.runFrame();
    // The new component is created and enabled on the spot, but gets neither update nor gui in the
    // frame that is already running.
    EXPECT_EQ(journal, (Journal{"spawned.created", "spawned.enabled"}));
    engine.runFrame();
    EXPECT_EQ(journal,
              (Journal{"spawned.created", "spawned.enabled", "spawned.started", "spawned.update", "spawned.gui"}));
}

TEST(Lifecycle, TheEngineTearsEverythingDownWhenItEnds) {
    Journal journal;
    {
        Engine engine;
        engine.createObject("a").addComponent<HookRecorder>(journal, "a");
        // Leaves only what the engine writes when the block ends; no frame runs and nothing asks
        // for a destruction.
        journal.clear();
    }
    EXPECT_EQ(journal, (Journal{"a.disabled", "a.destroyed"}));
}

}  // namespace
}  // namespace engine
