// Delayed calls of a component's operation by name ("invoke after seconds").
//
// A call runs in the first frame after the one that scheduled it whose game
// time has reached the due moment; calls due in the same frame run in the
// order of their due moments, then in the order they were made. A call to a
// destroyed component is dropped.
//
// The due moment is the frame's game time plus the delay, except for a call
// scheduled while a delayed call runs: that one counts from when the running
// call was due (or from the start of the frame, if that was longer ago), so
// calls that schedule the next keep their pace at any frame rate.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/loop/clock.h"
#include "engine/scene/weak_ref.h"

namespace engine {

class Component;

class DelayedCalls {
public:
    explicit DelayedCalls(const FrameTime& time) : time_(&time) {}

    // Schedules the named operation of the target; logs an error when it has no such operation.
    void schedule(Component& target, std::string_view operation, float seconds);
    // Runs the calls that are due.
    void runDue();
    // Drops the target's pending calls of the operation, or all of them when operation is empty.
    void cancel(const Component& target, std::string_view operation);
    bool isPending(const Component& target, std::string_view operation) const;
    std::size_t pendingCount() const { return calls_.size(); }
    void reserve(std::size_t count) { calls_.reserve(count); }

private:
    struct Call {
        WeakRef<Component> target;
        const Component* owner;
        std::size_t operation;
        double due;
        long long frame;
        std::uint64_t sequence;
    };

    bool matches(const Call& call, const Component& target, std::string_view operation) const;

    const FrameTime* time_;
    std::vector<Call> calls_;
    // While a call runs: the moment the calls it schedules count from.
    double runningFrom_ = 0;
    bool running_ = false;
    std::uint64_t nextSequence_ = 0;
};

}  // namespace engine
