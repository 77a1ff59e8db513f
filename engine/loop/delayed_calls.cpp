#include "engine/loop/delayed_calls.h"

#include <algorithm>
#include <string>

#include "engine/base/log.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

// Game time is a sum of rounded steps, so sixty steps of 1/60 may fall just short of 1; the slack
// still lets a one-second call run then.
constexpr double TIME_EPSILON = 1e-6;

}  // namespace

void DelayedCalls::schedule(Component& target, std::string_view operation, float seconds) {
    const Component::ExposedOperation* exposed = target.findOperation(operation);
    if (exposed == nullptr) {
        logError(target.className() + " on '" + target.object().name() + "' has no operation named '" +
                 std::string(operation) + "' to call later");
        return;
    }
    auto index = static_cast<std::size_t>(exposed - target.operations_.data());
    const double from = running_ ? runningFrom_ : time_->time;
    Call call{makeWeakRef(&target), &target,        index, from + static_cast<double>(seconds),
              time_->frameCount,    nextSequence_++};
    // Keep the list ordered by due moment, then by the order of scheduling.
    auto place = std::upper_bound(calls_.begin(), calls_.end(), call, [](const Call& a, const Call& b) {
        return a.due < b.due || (a.due == b.due && a.sequence < b.sequence);
    });
    calls_.insert(place, call);
}

void DelayedCalls::runDue() {
    // A call may schedule or cancel calls, so look for the next due one afresh each time.
    while (true) {
        auto due = std::find_if(calls_.begin(), calls_.end(), [this](const Call& call) {
            return call.frame < time_->frameCount && time_->time + TIME_EPSILON >= call.due;
        });
        if (due == calls_.end() || time_->time + TIME_EPSILON < due->due) return;
        Call call = *due;
        calls_.erase(due);
        Component* target = call.target.get();
        if (target == nullptr) continue;
        // The calls this one schedules count from when it was due.
        const double frameStart = time_->time - static_cast<double>(time_->deltaTime);
        runningFrom_ = std::max(call.due, frameStart);
        running_ = true;
        target->operations_[call.operation].call(*target);
        running_ = false;
    }
}

bool DelayedCalls::matches(const Call& call, const Component& target, std::string_view operation) const {
    return call.owner == &target && (operation.empty() || target.operations_[call.operation].name == operation);
}

void DelayedCalls::cancel(const Component& target, std::string_view operation) {
    std::erase_if(calls_, [&](const Call& call) { return matches(call, target, operation); });
}

bool DelayedCalls::isPending(const Component& target, std::string_view operation) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& call) {
        return call.target.get() != nullptr && matches(call, target, operation);
    });
}

}  // namespace engine
