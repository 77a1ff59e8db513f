/*
 * Checks that handlers added to an event through a Subscriptions list stay there exactly as long
 * as the list holds them. Listener fills its list when it is enabled and empties it when disabled,
 * and every handler writes to a journal, so one comparison covers which handlers ran, in what
 * order and with which value. The parameterised cases put one of two listeners through a series of
 * steps; the later tests cover removal during a raise, copying a list and its destruction. The
 * events are globals shared by all these tests, so both fixtures clear them afterwards.
 */
#include "engine/loop/subscriptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/engine.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

Event<int> onValue;
Event<> onPing;

// Adds three handlers to one event and one to another, member and callable mixed.
struct Listener : Component {
    Listener(Journal& journal, std::string name) : journal(&journal), name(std::move(name)) {}

    Journal* journal;
    std::string name;
    bool disablesItselfFirst = false;
    Subscriptions subscriptions;

    // The handlers on onValue run in the order first, lambda, second. The one for onPing sits
    // between them but belongs to another event, so it neither shows up in that order nor counts
    // towards onValue's handlers.
    void onEnabled() override {
        subscriptions.add<&Listener::first>(onValue, this);
        subscriptions.add(onValue, [this](int value) { note("lambda", value); });
        subscriptions.add<&Listener::pinged>(onPing, this);
        subscriptions.add<&Listener::second>(onValue, this);
    }
    void onDisabled() override { subscriptions.removeAll(); }

    // Listener a hearing first(1) writes "a.first1"; a ping carries no value and is written with
    // 0, as in "a.ping0".
    void note(const char* handler, int value) { journal->push_back(name + "." + handler + std::to_string(value)); }
    void first(int value) {
        note("first", value);
        // Runs onDisabled at once, so the list removes its handlers while onValue is still going
        // through them.
        if (disablesItselfFirst) setEnabled(false);
    }
    void second(int value) { note("second", value); }
    void pinged() { note("ping", 0); }
};

enum class Step { raise, enable, disable, deactivate, destroy };

struct LifecycleCase {
    const char* name;
    // Applied to the first of two listeners on one object; the second stays enabled.
    std::vector<Step> steps;
    Journal heard;
    // Counts the handlers left on onValue alone: three for each listener still subscribed, so 6, 3
    // or 0.
    std::size_t valueHandlers;
};

class SubscriptionLifecycle : public testing::TestWithParam<LifecycleCase> {
protected:
    void TearDown() override {
        onValue.clear();
        onPing.clear();
    }
};

TEST_P(SubscriptionLifecycle, FollowsTheComponentsEnabledState) {
    const LifecycleCase& lifecycle = GetParam();
    Journal journal;
    Engine engine;
    SceneObject& object = engine.createObject("listeners");
    Listener& a = object.addComponent<Listener>(journal, "a");
    object.addComponent<Listener>(journal, "b");

    // Gives each raise its own number, so "a.first2" in the journal can only come from the second
    // raise.
    int raises = 0;
    for (Step step : lifecycle.steps) {
        switch (step) {
            case Step::raise:
                onValue.raise(++raises);
                break;
            case Step::enable:
                a.setEnabled(true);
                break;
            case Step::disable:
                a.setEnabled(false);
                break;
            case Step::deactivate:
                object.setActive(false);
                break;
            case Step::destroy:
                a.destroy();
                // Destruction takes effect at the end of a frame; without this frame a would still
                // be subscribed at the next raise.
                engine.runFrame();
                break;
        }
    }
    EXPECT_EQ(journal, lifecycle.heard);
    EXPECT_EQ(onValue.handlerCount(), lifecycle.valueHandlers);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, SubscriptionLifecycle,
    testing::Values(
        LifecycleCase{"EnabledListenersHearInTheOrderAdded",
                      {Step::raise, Step::raise},
                      {"a.first1", "a.lambda1", "a.second1", "b.first1", "b.lambda1", "b.second1", "a.first2",
                       "a.lambda2", "a.second2", "b.first2", "b.lambda2", "b.second2"},
                      6},
        LifecycleCase{
            "NothingRunsWhileDisabled", {Step::disable, Step::raise}, {"b.first1", "b.lambda1", "b.second1"}, 3},
        LifecycleCase{"ReEnablingSubscribesOnceAfterTheOthers",
                      {Step::disable, Step::enable, Step::raise},
                      {"b.first1", "b.lambda1", "b.second1", "a.first1", "a.lambda1", "a.second1"},
                      6},
        LifecycleCase{"DeactivatingTheObjectRemovesAll", {Step::deactivate, Step::raise}, {}, 0},
        LifecycleCase{
            "DestroyingRemovesItsOwn", {Step::destroy, Step::raise}, {"b.first1", "b.lambda1", "b.second1"}, 3}),
    [](const testing::TestParamInfo<LifecycleCase>& info) { return std::string(info.param.name); });

struct SubscriptionsTest : testing::Test {
    Journal journal;
    void TearDown() override {
        onValue.clear();
        onPing.clear();
    }
};

TEST_F(SubscriptionsTest, AHandlerMayDisableItsOwnComponentWhileRaised) {
    Engine engine;
    SceneObject& object = engine.createObject("listeners");
    Listener& a = object.addComponent<Listener>(journal, "a");
    object.addComponent<Listener>(journal, "b");
    a.disablesItselfFirst = true;
    onValue.raise(1);
    onValue.raise(2);
    // The list spans both events, so a's ping handler went together with its value handlers and
    // only b.ping0 is heard.
    onPing.raise();
    // a's later handlers of the same raise no longer run; b's still do.
    EXPECT_EQ(journal, (Journal{"a.first1", "b.first1", "b.lambda1", "b.second1", "b.first2", "b.lambda2", "b.second2",
                                "b.ping0"}));
    EXPECT_EQ(onValue.handlerCount(), 3U);
}

TEST_F(SubscriptionsTest, ACopyStartsEmpty) {
    // Stands outside any object and is never enabled, so its own list stays empty and only the
    // handler added below can write.
    Listener target(journal, "t");
    Subscriptions list;
    list.add<&Listener::first>(onValue, &target);
    {
        // Leaves its scope before the raise. Had it taken over the entries, its end would have
        // removed the handler of the first list and "t.first1" would be missing.
        Subscriptions copy(list);
        EXPECT_EQ(copy.size(), 0U);
    }
    onValue.raise(1);
    EXPECT_EQ(journal, Journal{"t.first1"});
}

TEST_F(SubscriptionsTest, GoingRemovesExactlyWhatItAdded) {
    Listener t(journal, "t");
    Listener u(journal, "u");
    {
        Subscriptions list;
        list.add<&Listener::second>(onValue, &t);
        onValue.add<&Listener::second>(&u);
        // The same handler of the same target, added later outside the list, stays.
        onValue.add<&Listener::second>(&t);
    }
    onValue.raise(1);
    // The order shows which of t's two equal entries went: the handlers were added as t, u, t, and
    // removing the first leaves u, t. Removing the last one instead would have left t, u.
    EXPECT_EQ(journal, (Journal{"u.second1", "t.second1"}));
}

}  // namespace
}  // namespace engine
