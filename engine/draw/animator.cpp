// Animation triggers.
#include "engine/draw/animator.h"

#include <algorithm>
#include <utility>

namespace engine {

void Animator::setTrigger(std::string_view name) {
    Trigger* trigger = find(name);
    // Adding may move the list, so a Trigger pointer must not be held across a setTrigger call.
    if (trigger == nullptr) trigger = &triggers_.emplace_back(Trigger{std::string(name)});
    trigger->set = true;
    // Counts a firing even if the trigger was still set, so two firings before one consumption
    // count as 2.
    ++trigger->count;
}

void Animator::resetTrigger(std::string_view name) {
    // An unknown name is ignored and not added to the list.
    if (Trigger* trigger = find(name)) trigger->set = false;
}

bool Animator::isTriggerSet(std::string_view name) const {
    const Trigger* trigger = find(name);
    return trigger != nullptr && trigger->set;
}

bool Animator::consumeTrigger(std::string_view name) {
    Trigger* trigger = find(name);
    if (trigger == nullptr || !trigger->set) return false;
    trigger->set = false;
    return true;
}

int Animator::triggerCount(std::string_view name) const {
    const Trigger* trigger = find(name);
    return trigger != nullptr ? trigger->count : 0;
}

const Animator::Trigger* Animator::find(std::string_view name) const {
    auto found = std::find_if(triggers_.begin(), triggers_.end(), [name](const Trigger& t) { return t.name == name; });
    return found != triggers_.end() ? &*found : nullptr;
}

Animator::Trigger* Animator::find(std::string_view name) {
    // Dropping const is allowed because this overload is called on a non-const Animator, whose
    // triggers are themselves not const.
    return const_cast<Trigger*>(std::as_const(*this).find(name));
}

}  // namespace engine
