/*
 * Checks when overlapping circles send trigger hooks. Objects carry a trigger and a recorder that
 * writes each hook to a shared journal as "receiver.trigger:other". Moving an object reports
 * nothing by itself: the tests run a frame after each move and then filter the journal.
 */
#include <gtest/gtest.h>

#include "engine/loop/engine.h"
#include "support/hook_recorder.h"

namespace engine {
namespace {

using testsupport::HookRecorder;
using testsupport::Journal;

TEST(Trigger2D, ReportsEachOverlapOnceWhenItBegins) {
    Journal journal;
    Engine engine;
    SceneObject& pointer = engine.createObject("pointer");
    pointer.addComponent<Trigger2D>().radius = 0.5F;
    pointer.addComponent<HookRecorder>(journal, "pointer");
    SceneObject& slice = engine.createObject("slice");
    slice.addComponent<Trigger2D>().radius = 0.5F;
    slice.addComponent<HookRecorder>(journal, "slice");
    slice.transform().setPosition({3, 0, 0});
    engine.runFrame();
    // Drops whatever hooks the first frame recorded while the two were 3 apart.
    journal.clear();

    // The radii add up to 1, so a distance of 0.9 overlaps; the two further frames must add no
    // entry.
    slice.transform().setPosition({0.9F, 0, 0});
    engine.runFrames(3);
    EXPECT_EQ(testsupport::only(journal, "trigger:slice"), Journal{"pointer.trigger:slice"});
    EXPECT_EQ(testsupport::only(journal, "trigger:pointer"), Journal{"slice.trigger:pointer"});

    // Apart and back again: a new overlap begins.
    slice.transform().setPosition({3, 0, 0});
    engine.runFrame();
    slice.transform().setPosition({0, 0.8F, 0});
    engine.runFrame();
    EXPECT_EQ(testsupport::only(journal, "trigger:slice").size(), 2U);
}

TEST(Trigger2D, TheRadiusFollowsTheWorldScaleAndDisabledTriggersAreIgnored) {
    Journal journal;
    Engine engine;
    SceneObject& wheel = engine.createObject("wheel");
    wheel.transform().setLocalScale({3, 3, 1});
    SceneObject& slice = engine.createObject("slice", &wheel);
    auto& sliceTrigger = slice.addComponent<Trigger2D>();
    sliceTrigger.radius = 0.5F;
    slice.addComponent<HookRecorder>(journal, "slice");
    SceneObject& pointer = engine.createObject("pointer");
    pointer.addComponent<Trigger2D>().radius = 0.1F;
    // The wheel scales 0.5 to 1.5, and 1.5 + 0.1 reaches past the distance of 1.5. Unscaled, 0.6
    // would not.
    pointer.transform().setPosition({1.5F, 0, 0});

    sliceTrigger.setEnabled(false);
    engine.runFrame();
    EXPECT_TRUE(testsupport::only(journal, "trigger:pointer").empty());
    sliceTrigger.setEnabled(true);
    engine.runFrame();
    EXPECT_EQ(testsupport::only(journal, "trigger:pointer").size(), 1U);
}

}  // namespace
}  // namespace engine
