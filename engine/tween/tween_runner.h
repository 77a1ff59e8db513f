// Tweens: values that change over a duration, advanced by the frame loop,
// with a callback when they reach their end.
//
// The runner owns every tween. Starting one returns a TweenHandle, a small
// value through which the caller can ask about the tween, complete it at
// once or stop it. Three kinds exist: a relative move of a scene object's
// world y, an integer counted from its value to a target, and a timer that
// only calls back, in step with the tweens due around it.
//
// Time and order (the engine advances the runner once per frame, after the
// routines and before the GUI pass). The runner's clock is the frames'
// durations summed; every tween starts at a moment of it and is due at that
// moment plus its duration:
//   - a tween started outside an advance (from an update, say) starts at the
//     beginning of the frame under way and so advances in that frame; one
//     started after the advance (in the GUI pass) starts with the next frame;
//     a duration of n frames thus ends n frames after the frame that started it;
//   - a tween started from a completion callback starts at the moment the
//     tween that called back was due, not at the end of the frame that ran
//     the callback: a chain of steps keeps its pace at any frame rate, and a
//     step that falls due within the same frame completes in that advance too;
//   - the tweens due within an advance (to within 1e-6 s) complete in the
//     order of their due moments, those due together in the order they were
//     started; each takes its end value exactly and calls back at once, so
//     a long frame runs every step of a chain, in order;
//   - a duration of zero or less completes in the next advance, and so does a
//     duration under 1e-6 s started from a callback, so a chain of empty steps
//     cannot hold up a frame;
//   - a tween whose target object, or whose owner, has been destroyed is
//     dropped without its callback;
//   - killed tweens never call back.
// Moments are kept in double; the ease is evaluated at the share of the
// duration that has passed by the end of the frame.
//
// Memory: tween records are pooled and reused. Advancing never allocates, and
// starting a tween does not once the pool has reached its working size, as
// long as the callback fits std::function's inline buffer (with g++'s
// library: a trivially copyable lambda of up to 16 bytes, two pointers).
//
// Handles: a tween's record is kept while any handle refers to it, so a handle
// answers exactly however long ago its tween ended. Handles must not outlive
// their runner; the engine's runner outlives every scene object and component.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/weak_ref.h"
#include "engine/tween/ease.h"

namespace engine {

class SceneObject;
class TweenRunner;

// Called once when a tween reaches its end (or is completed at once).
using TweenCallback = std::function<void()>;

class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(const TweenHandle& other);
    TweenHandle(TweenHandle&& other) noexcept;
    TweenHandle& operator=(const TweenHandle& other);
    TweenHandle& operator=(TweenHandle&& other) noexcept;
    ~TweenHandle();

    // True when the handle refers to a tween, running or ended.
    bool exists() const { return runner_ != nullptr; }
    // Still running: neither ended, nor killed, nor dropped with its target.
    bool isAlive() const;
    // The tween reached its end, by time or through complete().
    bool isComplete() const;
    // Jumps a running tween to its end value and runs its callback now; otherwise nothing.
    void complete();
    // Stops a running tween where it is, without its callback.
    void kill();
    // Lets go of the tween (it runs on); the handle then refers to nothing.
    void reset();

private:
    friend class TweenRunner;
    TweenHandle(TweenRunner& runner, std::uint32_t record);

    TweenRunner* runner_ = nullptr;
    std::uint32_t record_ = 0;
};

class TweenRunner {
public:
    TweenRunner() = default;
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    // Moves the target's world y by distance over duration seconds, from where it is now.
    TweenHandle moveY(SceneObject& target, float distance, float duration, Ease ease, TweenCallback onComplete);
    // Counts value from where it is now to target; dropped once the owner, if given, is destroyed.
    TweenHandle animateInt(int& value, int target, float duration, TweenCallback onComplete, Ease ease = Ease::outQuad,
                           const Lifetime* owner = nullptr);
    // Calls back after seconds, timed and ordered like the tweens; dropped once the owner, if given, is destroyed.
    TweenHandle after(float seconds, TweenCallback onDue, const Lifetime* owner = nullptr);

    // Advances every running tween by the frame's duration.
    void advance(float deltaSeconds);
    // The tweens still running.
    std::size_t runningCount() const;
    // Stops every running tween without callbacks.
    void killAll();
    // Makes room for count tweens, so that starting them does not allocate.
    void reserve(std::size_t count);

private:
    friend class TweenHandle;

    enum class Kind : std::uint8_t { moveY, countInt, timer };
    enum class State : std::uint8_t { free, running, completed, stopped };

    struct Record {
        Kind kind = Kind::moveY;
        State state = State::free;
        Ease ease = Ease::linear;
        // In the start-order list; a listed record is never reused.
        bool listed = false;
        std::uint32_t handles = 0;
        std::uint32_t nextFree = 0;
        float duration = 0;
        // The moment of the runner's clock at which the tween started.
        double startAt = 0;
        // The first advance that may complete it.
        std::uint64_t firstAdvance = 0;
        // What lives as long as the target may be written: the object or the owner.
        std::shared_ptr<const bool> alive;
        SceneObject* object = nullptr;
        float startY = 0;
        float distance = 0;
        int* value = nullptr;
        int startValue = 0;
        int endValue = 0;
        TweenCallback onComplete;
    };

    std::uint32_t start(Kind kind, float duration, Ease ease, TweenCallback onComplete);
    bool isRunning(std::uint32_t index) const;
    void apply(Record& record, float fraction);
    void finish(std::uint32_t index);
    void stop(std::uint32_t index);
    void complete(std::uint32_t index);
    void retain(std::uint32_t index);
    void release(std::uint32_t index);
    void recycleIfUnused(std::uint32_t index);
    void dropEnded();
    // The running tween due first within the advance that ends at frameEnd, or NO_RECORD.
    std::uint32_t nextDue(double frameEnd);
    static double dueAt(const Record& record);

    static constexpr std::uint32_t NO_RECORD = 0xFFFFFFFFU;

    std::vector<Record> records_;
    // Indices of the listed records, in the order their tweens were started.
    std::vector<std::uint32_t> order_;
    std::uint32_t firstFree_ = NO_RECORD;
    bool advancing_ = false;
    // The frames' durations summed, up to the end of the last advance.
    double clock_ = 0;
    std::uint64_t advances_ = 0;
    // While an advance runs callbacks: the moment the tween calling back was due.
    double moment_ = 0;
};

}  // namespace engine
