// Tweens: values that change over a duration, advanced by the frame loop,
// with a callback when they reach their end.
//
// The runner owns every tween. Starting one returns a TweenHandle, a small
// value through which the caller can ask about the tween, complete it at
// once or stop it. Two kinds exist: a relative move of a scene object's world
// y, and an integer counted from its value to a target.
//
// Order (the engine advances the runner once per frame, after the routines
// and before the GUI pass):
//   - running tweens advance in the order they were started;
//   - a tween whose elapsed time has reached its duration (to within 1e-6 s)
//     takes its end value exactly, and its completion callback runs at once,
//     before the next tween advances; the callbacks of tweens that end in one
//     frame therefore run in the order the tweens were started;
//   - a tween started during an advance (typically from a completion callback
//     that starts the next step) first advances in the next frame, so a
//     duration of n frames ends n frames after the frame that started it; a
//     tween started earlier in a frame (from an update) advances in that frame;
//   - a duration of zero or less completes in the next advance;
//   - a tween whose target object, or whose owner, has been destroyed is
//     dropped without its callback;
//   - killed tweens never call back.
// Elapsed time is summed in double; the ease is evaluated at elapsed / duration.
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

    enum class Kind : std::uint8_t { moveY, countInt };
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
        double elapsed = 0;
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

    static constexpr std::uint32_t NO_RECORD = 0xFFFFFFFFU;

    std::vector<Record> records_;
    // Indices of the listed records, in the order their tweens were started.
    std::vector<std::uint32_t> order_;
    std::uint32_t firstFree_ = NO_RECORD;
    bool advancing_ = false;
};

}  // namespace engine
