// The handlers one owner has added to events, taken back together.
//
// A component adds its handlers through the list in its enabled hook and
// takes all of them back in its disabled hook:
//
//   void Theme::onEnabled() {
//       subscriptions_.add<&Theme::reelLanded>(Machine::OnReelLand, this);
//       subscriptions_.add(Machine::OnSpinDone, [this](int won) { ... });
//   }
//   void Theme::onDisabled() { subscriptions_.removeAll(); }
//
// Each add subscribes at once, so the handlers run in the order added, as
// with the event itself. removeAll takes out exactly the handlers the list
// added, whatever else listens to the same events; the destructor does the
// same for an owner that goes without being disabled. Removing is safe while
// one of the events is being raised, so a handler may disable its own
// component. The list keeps its room after removeAll: enabling again does not
// grow it anew. A copy starts empty, since handlers belong to the object that
// added them; a component copied from a template subscribes for itself.
#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/loop/event.h"

namespace engine {

class Subscriptions {
public:
    Subscriptions() = default;
    Subscriptions(const Subscriptions& /*other*/) {}
    Subscriptions& operator=(const Subscriptions&) = delete;
    ~Subscriptions() { removeAll(); }

    // Adds a member operation of the target as a handler of the event.
    template <auto Method, typename Target, typename... Args>
    void add(Event<Args...>& event, Target* target) {
        keep(event, event.template add<Method>(target));
    }

    // Adds a callable as a handler of the event.
    template <typename... Args>
    void add(Event<Args...>& event, std::type_identity_t<std::function<void(Args...)>> handler) {
        keep(event, event.add(std::move(handler)));
    }

    // Removes every handler this list added, in the order they were added.
    void removeAll() {
        for (const Entry& entry : entries_) entry.remove(entry.event, entry.id);
        entries_.clear();
    }

    std::size_t size() const { return entries_.size(); }

private:
    using HandlerId = std::uint64_t;
    using Remove = void (*)(void*, HandlerId);

    struct Entry {
        void* event;
        HandlerId id;
        Remove remove;
    };

    template <typename... Args>
    static void removeFrom(void* event, HandlerId id) {
        static_cast<Event<Args...>*>(event)->remove(id);
    }

    template <typename... Args>
    void keep(Event<Args...>& event, HandlerId id) {
        entries_.push_back({&event, id, &removeFrom<Args...>});
    }

    std::vector<Entry> entries_;
};

}  // namespace engine
