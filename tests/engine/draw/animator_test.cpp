/*
 * Checks an animator's named triggers and its end-of-animation event. A trigger is a flag that is
 * set, consumed or reset, kept apart from a running count of how often it was fired. The event is
 * raised by hand here, without playing an animation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/draw/animator.h"
#include "engine/loop/engine.h"

namespace engine {
namespace {

TEST(Animator, TriggersStaySetUntilConsumedOrResetAndEveryFiringCounts) {
    Engine engine;
    auto& animator = engine.createObject("symbol").addComponent<Animator>();
    EXPECT_FALSE(animator.isTriggerSet("playwin"));
    EXPECT_EQ(animator.triggerCount("playwin"), 0);

    animator.setTrigger("playwin");
    animator.setTrigger("playwin");
    EXPECT_TRUE(animator.isTriggerSet("playwin"));
    EXPECT_FALSE(animator.isTriggerSet("idle"));
    // Two firings set one flag, so the first consume clears it and the second finds nothing.
    EXPECT_TRUE(animator.consumeTrigger("playwin"));
    EXPECT_FALSE(animator.consumeTrigger("playwin"));

    animator.setTrigger("playwin");
    animator.resetTrigger("playwin");
    animator.resetTrigger("never-fired");
    EXPECT_FALSE(animator.isTriggerSet("playwin"));
    // Counts all three setTrigger calls; neither consuming nor resetting takes anything back.
    EXPECT_EQ(animator.triggerCount("playwin"), 3);
    EXPECT_EQ(animator.triggerCount("never-fired"), 0);
}

TEST(Animator, TheEndOfAnAnimationReachesItsHandlers) {
    Engine engine;
    SceneObject& popup = engine.createObject("coinAnim");
    auto& animator = popup.addComponent<Animator>();
    std::vector<std::string> ended;
    animator.onAnimationEnded.add([&](std::string_view state) { ended.emplace_back(state); });
    // A handler of the kind that hides its object when the animation is over.
    animator.onAnimationEnded.add([&popup](std::string_view) { popup.setActive(false); });

    animator.notifyAnimationEnded("exit");
    EXPECT_EQ(ended, std::vector<std::string>{"exit"});
    EXPECT_FALSE(popup.activeSelf());
}

}  // namespace
}  // namespace engine
