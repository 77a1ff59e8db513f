// The tween runner: pooled tween records, advanced in the order they were
// started, and the handles that refer to them.
//
// A record stays in the start-order list until the end of the advance after
// its tween ended, and is reused only once it has left the list and no handle
// refers to it; so an index held during an advance, or by a handle, always
// means the same tween.
#include "engine/tween/tween_runner.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "engine/base/log.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

// Float frame durations summed to a whole number of frames can fall a hair short of it.
constexpr double TIME_EPSILON = 1e-6;
// Due moments this close are one: float durations that add up to the same time in decimals (0.1 + 0.2 and 0.3) fall
// apart in their last bits, and the tweens due then keep the order they were started in.
constexpr double SAME_MOMENT = TIME_EPSILON;

int countedValue(int from, int to, float fraction) {
    // The offset from the start is truncated toward zero, so the count shows
    // its target only at the end (for an ease that does not overshoot),
    // whichever way it runs.
    const double offset = std::trunc((static_cast<double>(to) - from) * fraction);
    return static_cast<int>(std::clamp(from + offset, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

}  // namespace

// --- handles

TweenHandle::TweenHandle(TweenRunner& runner, std::uint32_t record) : runner_(&runner), record_(record) {
    runner_->retain(record_);
}

TweenHandle::TweenHandle(const TweenHandle& other) : runner_(other.runner_), record_(other.record_) {
    if (runner_ != nullptr) runner_->retain(record_);
}

TweenHandle::TweenHandle(TweenHandle&& other) noexcept
    : runner_(std::exchange(other.runner_, nullptr)), record_(other.record_) {}

TweenHandle& TweenHandle::operator=(const TweenHandle& other) {
    // Taking the new reference first keeps a record shared by both sides alive.
    TweenHandle copy(other);
    return *this = std::move(copy);
}

TweenHandle& TweenHandle::operator=(TweenHandle&& other) noexcept {
    if (this != &other) {
        reset();
        runner_ = std::exchange(other.runner_, nullptr);
        record_ = other.record_;
    }
    return *this;
}

TweenHandle::~TweenHandle() { reset(); }

bool TweenHandle::isAlive() const { return runner_ != nullptr && runner_->isRunning(record_); }

bool TweenHandle::isComplete() const {
    return runner_ != nullptr && runner_->records_[record_].state == TweenRunner::State::completed;
}

void TweenHandle::complete() {
    if (runner_ != nullptr) runner_->complete(record_);
}

void TweenHandle::kill() {
    if (runner_ != nullptr && runner_->records_[record_].state == TweenRunner::State::running) runner_->stop(record_);
}

void TweenHandle::reset() {
    if (runner_ != nullptr) std::exchange(runner_, nullptr)->release(record_);
}

// --- starting

TweenRunner::~TweenRunner() {
    const bool held = std::any_of(records_.begin(), records_.end(), [](const Record& r) { return r.handles > 0; });
    if (held) logError("tween handles outlive their tween runner; let them go before it is destroyed");
}

TweenHandle TweenRunner::moveY(SceneObject& target, float distance, float duration, Ease ease,
                               TweenCallback onComplete) {
    const std::uint32_t index = start(Kind::moveY, duration, ease, std::move(onComplete));
    Record& record = records_[index];
    record.alive = target.lifetime().flag();
    record.object = &target;
    record.startY = target.transform().position().y;
    record.distance = distance;
    return {*this, index};
}

TweenHandle TweenRunner::animateInt(int& value, int target, float duration, TweenCallback onComplete, Ease ease,
                                    const Lifetime* owner) {
    const std::uint32_t index = start(Kind::countInt, duration, ease, std::move(onComplete));
    Record& record = records_[index];
    if (owner != nullptr) record.alive = owner->flag();
    record.value = &value;
    record.startValue = value;
    record.endValue = target;
    return {*this, index};
}

TweenHandle TweenRunner::after(float seconds, TweenCallback onDue, const Lifetime* owner) {
    const std::uint32_t index = start(Kind::timer, seconds, Ease::linear, std::move(onDue));
    if (owner != nullptr) records_[index].alive = owner->flag();
    return {*this, index};
}

std::uint32_t TweenRunner::start(Kind kind, float duration, Ease ease, TweenCallback onComplete) {
    std::uint32_t index = firstFree_;
    if (index != NO_RECORD) {
        firstFree_ = records_[index].nextFree;
    } else {
        index = static_cast<std::uint32_t>(records_.size());
        records_.emplace_back();
    }
    Record& record = records_[index];
    record.kind = kind;
    record.state = State::running;
    record.ease = ease;
    record.listed = true;
    record.duration = duration;
    // From a callback the tween follows on from the moment its predecessor was due; otherwise it starts with the
    // frame whose advance comes next.
    record.startAt = advancing_ ? moment_ : clock_;
    const bool followsOnNow = advancing_ && static_cast<double>(duration) > TIME_EPSILON;
    record.firstAdvance = followsOnNow ? advances_ : advances_ + 1;
    record.alive.reset();
    record.onComplete = std::move(onComplete);
    order_.push_back(index);
    return index;
}

void TweenRunner::reserve(std::size_t count) {
    records_.reserve(count);
    order_.reserve(count);
}

// --- advancing

void TweenRunner::advance(float deltaSeconds) {
    if (advancing_) {
        logError("tweens were advanced from inside a tween callback; the nested advance is ignored");
        return;
    }
    advancing_ = true;
    ++advances_;
    const double frameEnd = clock_ + std::max(0.0, static_cast<double>(deltaSeconds));
    // Tweens started by the callbacks below join the list and, when due within this frame, complete in it too.
    for (std::uint32_t index = nextDue(frameEnd); index != NO_RECORD; index = nextDue(frameEnd)) {
        moment_ = std::max(dueAt(records_[index]), clock_);
        finish(index);
    }
    for (const std::uint32_t index : order_) {
        Record& record = records_[index];
        if (record.state != State::running) continue;
        if (record.alive && !*record.alive) {
            stop(index);
            continue;
        }
        if (record.duration <= 0) continue;
        const double share = std::clamp((frameEnd - record.startAt) / record.duration, 0.0, 1.0);
        apply(record, evaluateEase(record.ease, static_cast<float>(share)));
    }
    clock_ = frameEnd;
    advancing_ = false;
    dropEnded();
}

double TweenRunner::dueAt(const Record& record) {
    return record.startAt + std::max(0.0, static_cast<double>(record.duration));
}

std::uint32_t TweenRunner::nextDue(double frameEnd) {
    std::uint32_t next = NO_RECORD;
    double nextMoment = 0;
    // The list is in start order: a later tween due at the same moment does not take the place of an earlier one.
    for (std::size_t i = 0; i < order_.size(); ++i) {
        const std::uint32_t index = order_[i];
        Record& record = records_[index];
        if (record.state != State::running) continue;
        if (record.alive && !*record.alive) {
            stop(index);
            continue;
        }
        const double due = dueAt(record);
        if (record.firstAdvance > advances_ || due > frameEnd + TIME_EPSILON) continue;
        if (next == NO_RECORD || due < nextMoment - SAME_MOMENT) {
            next = index;
            nextMoment = due;
        }
    }
    return next;
}

std::size_t TweenRunner::runningCount() const {
    return static_cast<std::size_t>(
        std::count_if(order_.begin(), order_.end(), [this](std::uint32_t index) { return isRunning(index); }));
}

void TweenRunner::killAll() {
    for (std::size_t i = 0; i < order_.size(); ++i) {
        if (records_[order_[i]].state == State::running) stop(order_[i]);
    }
    if (!advancing_) dropEnded();
}

bool TweenRunner::isRunning(std::uint32_t index) const {
    const Record& record = records_[index];
    return record.state == State::running && (!record.alive || *record.alive);
}

void TweenRunner::apply(Record& record, float fraction) {
    switch (record.kind) {
        case Kind::moveY: {
            // Only y is the tween's; x and z stay wherever they are now.
            Transform& transform = record.object->transform();
            Vec3 position = transform.position();
            position.y = record.startY + record.distance * fraction;
            transform.setPosition(position);
            break;
        }
        case Kind::countInt:
            *record.value = countedValue(record.startValue, record.endValue, fraction);
            break;
        case Kind::timer:
            break;
    }
}

void TweenRunner::finish(std::uint32_t index) {
    Record& record = records_[index];
    apply(record, 1.0F);
    record.state = State::completed;
    record.alive.reset();
    // The callback may start tweens, which can move the records; nothing of
    // this record is touched once it runs.
    TweenCallback callback = std::move(record.onComplete);
    record.onComplete = nullptr;
    if (callback) callback();
}

void TweenRunner::stop(std::uint32_t index) {
    Record& record = records_[index];
    record.state = State::stopped;
    record.alive.reset();
    // Destroyed last, since what it captured may let go of handles.
    TweenCallback dropped = std::move(record.onComplete);
    record.onComplete = nullptr;
}

void TweenRunner::complete(std::uint32_t index) {
    Record& record = records_[index];
    if (record.state != State::running) return;
    if (record.alive && !*record.alive) {
        stop(index);
        return;
    }
    finish(index);
}

// --- records

void TweenRunner::retain(std::uint32_t index) { ++records_[index].handles; }

void TweenRunner::release(std::uint32_t index) {
    --records_[index].handles;
    recycleIfUnused(index);
}

void TweenRunner::recycleIfUnused(std::uint32_t index) {
    Record& record = records_[index];
    if (record.listed || record.handles > 0 || record.state == State::running || record.state == State::free) return;
    record.state = State::free;
    record.object = nullptr;
    record.value = nullptr;
    record.nextFree = firstFree_;
    firstFree_ = index;
}

void TweenRunner::dropEnded() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < order_.size(); ++i) {
        const std::uint32_t index = order_[i];
        if (records_[index].state == State::running) {
            order_[kept++] = index;
            continue;
        }
        records_[index].listed = false;
        recycleIfUnused(index);
    }
    order_.resize(kept);
}

}  // namespace engine
