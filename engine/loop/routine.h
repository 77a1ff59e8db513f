// Routines: C++20 coroutines that the frame loop resumes after a wait.
//
//   Routine Blinker::blink() {
//       while (true) {
//           light->setActive(!light->activeSelf());
//           co_await WaitSeconds{0.2F};
//       }
//   }
//   ...
//   startRoutine(blink());
//
// Component::startRoutine runs the first step at once, up to the first wait.
// Every wait ends in a later frame: NextFrame in the next one, WaitSeconds(s)
// in the first frame whose game time has reached the moment the wait began
// plus s (so WaitSeconds{0} also means the next frame), waitUntil(predicate)
// in the first later frame in which the predicate holds (checked once per
// frame). A wait begins at the frame's game time, except one that follows a
// WaitSeconds: it begins when the earlier wait was due, so waits in a row add
// up to their sum at any frame rate instead of each losing the part of a
// frame by which it ran late. A routine more than a frame behind (its waits
// shorter than the frames) takes up again from the start of the frame.
//
// Lifetime traps: a routine's frame outlives the call that made it, so its
// parameters must be values, never references or views to temporaries; a
// member routine uses `this`, which is safe because the routines of a
// component end when it is destroyed or its object is deactivated, and they
// never run again after that. A routine that stops its own component's
// routines keeps running until its next wait, and ends there.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/coroutine.h"
#include "engine/loop/clock.h"

namespace engine {

class Component;

// A condition a routine waits on, checked once per frame.
class WaitPredicate {
public:
    virtual bool ready() const = 0;

protected:
    ~WaitPredicate() = default;
};

struct RoutineWait {
    enum class Kind { nextFrame, seconds, until };
    Kind kind = Kind::nextFrame;
    float seconds = 0;
    const WaitPredicate* predicate = nullptr;
};

class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine over to the scheduler.
    Handle release() {
        Handle handle = handle_;
        handle_ = {};
        return handle;
    }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// Waits for the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept {
        handle.promise().wait = {RoutineWait::Kind::nextFrame, 0, nullptr};
    }
    void await_resume() const noexcept {}
};

// Waits a number of seconds of game time.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept {
        handle.promise().wait = {RoutineWait::Kind::seconds, seconds, nullptr};
    }
    void await_resume() const noexcept {}
};

// Waits until a predicate holds. The awaiter lives in the routine's frame
// while it waits, so the predicate is stored without allocation.
template <typename Predicate>
class WaitUntil final : public WaitPredicate {
public:
    explicit WaitUntil(Predicate predicate) : predicate_(std::move(predicate)) {}
    bool ready() const override { return predicate_(); }
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept {
        handle.promise().wait = {RoutineWait::Kind::until, 0, this};
    }
    void await_resume() const noexcept {}

private:
    Predicate predicate_;
};

template <typename Predicate>
WaitUntil<Predicate> waitUntil(Predicate predicate) {
    return WaitUntil<Predicate>(std::move(predicate));
}

// Waits until something with an isDone() operation (a scene load, a web
// request, a routine) has completed. The thing must outlive the wait.
template <typename Completable>
auto waitFor(const Completable& thing) {
    return waitUntil([&thing] { return thing.isDone(); });
}

class RoutineScheduler;

// Names a started routine; tells whether it has finished.
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(const RoutineScheduler* scheduler, std::uint64_t id) : scheduler_(scheduler), id_(id) {}
    // True once the routine has returned, been stopped, or was never started.
    bool isDone() const;

private:
    const RoutineScheduler* scheduler_ = nullptr;
    std::uint64_t id_ = 0;
};

// Keeps the waiting routines and resumes them once per frame, in the order
// in which they were started.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const FrameTime& time) : time_(&time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine's first step now and keeps it if it waits. owner may be nullptr.
    RoutineHandle start(const Component* owner, Routine routine);
    // Resumes every routine whose wait is over.
    void resumeDue();
    // Ends every routine of the owner; none of them runs again.
    void stopAll(const Component* owner);
    bool isRunning(std::uint64_t id) const;
    // Routines still waiting.
    std::size_t waitingCount() const;
    void reserve(std::size_t count) { entries_.reserve(count); }

private:
    struct Entry {
        const Component* owner;
        Routine::Handle handle;
        std::uint64_t id;
        bool finished;
        double resumeAt;
        long long waitFrame;
    };

    // Runs a step; a wait it comes to begins at waitsFrom.
    void stepAt(std::size_t index, double waitsFrom);
    // When the wait that follows the entry's wait, now over, begins.
    double nextWaitFrom(const Entry& entry) const;
    bool isDue(const Entry& entry) const;
    void sweep();

    const FrameTime* time_;
    std::vector<Entry> entries_;
    int running_ = 0;
    std::uint64_t nextId_ = 1;
};

}  // namespace engine
