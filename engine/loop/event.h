// Class-wide multicast events: one list of handlers, raised in the order the
// handlers were added.
//
//   static engine::Event<int> OnReelLand;
//   OnReelLand.add<&Theme::reelLanded>(this);   // a member handler
//   auto id = OnReelLand.add([](int reel) { ... });
//   OnReelLand.raise(3);
//   OnReelLand.remove<&Theme::reelLanded>(this);
//   OnReelLand.remove(id);
//
// Raising with no handler does nothing. A handler may add or remove handlers
// while the event is being raised: a handler added during a raise first runs
// in the next raise; a handler removed during a raise does not run after its
// removal. The same member handler may be added twice and then runs twice;
// removing it takes out its latest addition.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>

namespace engine {

template <typename... Args>
class Event {
public:
    using HandlerId = std::uint64_t;

    // Adds a member operation of an object as a handler.
    template <auto Method, typename Target>
    HandlerId add(Target* target) {
        return push({target, &callMember<Method, Target>, {}, nextId_++, false});
    }

    // Adds a callable as a handler; remove it with the returned id.
    HandlerId add(std::function<void(Args...)> handler) {
        return push({nullptr, nullptr, std::move(handler), nextId_++, false});
    }

    // Removes the latest addition of the member handler; nothing when absent.
    template <auto Method, typename Target>
    void remove(Target* target) {
        Thunk thunk = &callMember<Method, Target>;
        for (auto entry = handlers_.rbegin(); entry != handlers_.rend(); ++entry) {
            if (!entry->removed && entry->target == target && entry->thunk == thunk) {
                markRemoved(*entry);
                return;
            }
        }
    }

    void remove(HandlerId id) {
        for (Handler& handler : handlers_) {
            if (!handler.removed && handler.id == id) {
                markRemoved(handler);
                return;
            }
        }
    }

    void clear() {
        if (handlers_.empty()) return;
        // Marks all before compacting once: compacting after each would erase under the loop.
        for (Handler& handler : handlers_) handler.removed = true;
        hasRemoved_ = true;
        if (raising_ == 0) compact();
    }

    // Calls every handler in the order added.
    void raise(const Args&... args) {
        ++raising_;
        std::size_t count = handlers_.size();
        for (std::size_t i = 0; i < count; ++i) {
            // A deque keeps this reference valid when a handler adds handlers.
            Handler& handler = handlers_[i];
            if (handler.removed) continue;
            if (handler.thunk != nullptr) {
                handler.thunk(handler.target, args...);
            } else {
                handler.function(args...);
            }
        }
        --raising_;
        if (raising_ == 0 && hasRemoved_) compact();
    }

    std::size_t handlerCount() const {
        return static_cast<std::size_t>(
            std::count_if(handlers_.begin(), handlers_.end(), [](const Handler& handler) { return !handler.removed; }));
    }

private:
    using Thunk = void (*)(void*, const Args&...);

    struct Handler {
        void* target;
        Thunk thunk;
        std::function<void(Args...)> function;
        HandlerId id;
        bool removed;
    };

    template <auto Method, typename Target>
    static void callMember(void* target, const Args&... args) {
        (static_cast<Target*>(target)->*Method)(args...);
    }

    HandlerId push(Handler handler) {
        HandlerId id = handler.id;
        handlers_.push_back(std::move(handler));
        return id;
    }

    void markRemoved(Handler& handler) {
        handler.removed = true;
        hasRemoved_ = true;
        if (raising_ == 0) compact();
    }

    void compact() {
        std::erase_if(handlers_, [](const Handler& handler) { return handler.removed; });
        hasRemoved_ = false;
    }

    std::deque<Handler> handlers_;
    HandlerId nextId_ = 1;
    int raising_ = 0;
    bool hasRemoved_ = false;
};

}  // namespace engine
