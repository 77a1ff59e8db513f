// An animation controller's parameters: named triggers, and the notice that
// an animation has ended.
//
// Setting a trigger marks it set until the controller consumes it (the
// backend, when a transition takes it) or it is reset. Every setting is also
// counted, so a caller can tell how often a trigger was fired. The backend,
// or a test, reports the end of an animation with notifyAnimationEnded; the
// handlers of onAnimationEnded then run with the state's name.
//
// A copy keeps the controller's name only: triggers are state of the running
// animation, and handlers belong to the components that added them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/loop/event.h"
#include "engine/scene/component.h"

namespace engine {

class Animator : public Component {
public:
    // The animation controller asset the backend plays.
    std::string controller;
    Event<std::string_view> onAnimationEnded;

    Animator() = default;
    Animator(const Animator& other) : Component(other), controller(other.controller) {}

    // Marks the trigger set and counts it.
    void setTrigger(std::string_view name);
    // Clears the trigger without counting anything.
    void resetTrigger(std::string_view name);
    bool isTriggerSet(std::string_view name) const;
    // Clears the trigger and says whether it was set: how a transition takes it.
    bool consumeTrigger(std::string_view name);
    // How often the trigger has been set since the component was made.
    int triggerCount(std::string_view name) const;
    // Raises onAnimationEnded for the state whose animation has just ended.
    void notifyAnimationEnded(std::string_view state) { onAnimationEnded.raise(state); }

private:
    struct Trigger {
        std::string name;
        bool set = false;
        int count = 0;
    };

    const Trigger* find(std::string_view name) const;
    Trigger* find(std::string_view name);

    // A trigger stays listed once fired, so firing it again allocates nothing.
    std::vector<Trigger> triggers_;
};

}  // namespace engine
