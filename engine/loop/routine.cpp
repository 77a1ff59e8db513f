#include "engine/loop/routine.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/base/log.h"

namespace engine {
namespace {

// Game-time comparisons allow for the rounding of summed frame steps.
constexpr double TIME_EPSILON = 1e-6;

}  // namespace

void Routine::promise_type::unhandled_exception() noexcept {
    try {
        throw;
    } catch (const std::exception& error) {
        logError(std::string("A routine ended with an error: ") + error.what());
    } catch (...) {
        logError("A routine ended with an unknown error");
    }
}

bool RoutineHandle::isDone() const { return scheduler_ == nullptr || !scheduler_->isRunning(id_); }

RoutineScheduler::~RoutineScheduler() {
    for (Entry& entry : entries_) entry.handle.destroy();
}

RoutineHandle RoutineScheduler::start(const Component* owner, Routine routine) {
    std::uint64_t id = nextId_++;
    entries_.push_back({owner, routine.release(), id, false, 0, 0});
    stepAt(entries_.size() - 1, time_->time);
    if (running_ == 0) sweep();
    return {this, id};
}

void RoutineScheduler::resumeDue() {
    ++running_;
    // Routines started during this pass have run their first step already.
    std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!entries_[i].finished && isDue(entries_[i])) stepAt(i, nextWaitFrom(entries_[i]));
    }
    --running_;
    sweep();
}

double RoutineScheduler::nextWaitFrom(const Entry& entry) const {
    if (entry.handle.promise().wait.kind != RoutineWait::Kind::seconds) return time_->time;
    const double frameStart = time_->time - static_cast<double>(time_->deltaTime);
    return std::max(entry.resumeAt, frameStart);
}

void RoutineScheduler::stepAt(std::size_t index, double waitsFrom) {
    Routine::Handle handle = entries_[index].handle;
    ++running_;
    handle.resume();
    --running_;
    // The entry may have moved: routines started inside the step append to the list.
    Entry& entry = entries_[index];
    if (handle.done()) {
        entry.finished = true;
        return;
    }
    const RoutineWait& wait = handle.promise().wait;
    entry.waitFrame = time_->frameCount;
    entry.resumeAt = waitsFrom + static_cast<double>(wait.seconds);
}

bool RoutineScheduler::isDue(const Entry& entry) const {
    if (entry.waitFrame >= time_->frameCount) return false;
    const RoutineWait& wait = entry.handle.promise().wait;
    switch (wait.kind) {
        case RoutineWait::Kind::nextFrame:
            return true;
        case RoutineWait::Kind::seconds:
            return time_->time + TIME_EPSILON >= entry.resumeAt;
        case RoutineWait::Kind::until:
            return wait.predicate->ready();
    }
    return true;
}

void RoutineScheduler::stopAll(const Component* owner) {
    for (Entry& entry : entries_) {
        if (entry.owner == owner) entry.finished = true;
    }
    // A routine that is running now cannot be destroyed under itself; it is
    // marked finished and swept once control is back in the scheduler.
    if (running_ == 0) sweep();
}

bool RoutineScheduler::isRunning(std::uint64_t id) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [id](const Entry& entry) { return entry.id == id && !entry.finished; });
}

std::size_t RoutineScheduler::waitingCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& entry) { return !entry.finished; }));
}

void RoutineScheduler::sweep() {
    // Destroying a frame may run destructors that start or stop routines, so
    // take finished entries out one at a time.
    for (std::size_t i = 0; i < entries_.size();) {
        if (!entries_[i].finished) {
            ++i;
            continue;
        }
        Routine::Handle handle = entries_[i].handle;
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
        handle.destroy();
    }
}

}  // namespace engine
