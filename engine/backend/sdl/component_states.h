// State the drawing backend keeps beside a component (a particle burst, a press
// shown on a button, a text's texture), found by the component's address.
//
// Each entry holds a weak reference to its component: when the component has
// been destroyed, or a new one sits at the same address, the old state is
// dropped and a fresh one begins. Looking up a known component allocates
// nothing; prune() frees the states of destroyed components.
#pragma once

#include <unordered_map>

#include "engine/scene/component.h"
#include "engine/scene/weak_ref.h"

namespace engine::sdl {

template <typename State>
class ComponentStates {
public:
    // The state of the component; a fresh one the first time, or after the component at its address changed.
    State& of(const Component& component) {
        Entry& entry = entries_[&component];
        if (entry.owner.get() != &component) {
            entry.owner = makeWeakRef(&component);
            entry.state = State{};
        }
        return entry.state;
    }

    // The component's state if it has one, without making one.
    State* find(const Component& component) {
        auto found = entries_.find(&component);
        if (found == entries_.end() || found->second.owner.get() != &component) return nullptr;
        return &found->second.state;
    }

    // Drops the states of destroyed components.
    void prune() {
        std::erase_if(entries_, [](const auto& item) { return item.second.owner.get() == nullptr; });
    }

    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        WeakRef<const Component> owner;
        State state{};
    };

    std::unordered_map<const Component*, Entry> entries_;
};

}  // namespace engine::sdl
