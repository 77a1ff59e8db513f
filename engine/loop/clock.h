// Clocks that give the frame loop the duration of each frame.
//
// RealClock measures wall time, for play in a window. FixedStepClock returns
// the same step every frame, for headless runs and tests, so that every run
// of the same input is the same.
#pragma once

#include <chrono>

namespace engine {

// A frame never advances the game by more than this, so that a stall (a
// debugger, a slow disk) does not make timed behaviour jump.
inline constexpr double MAX_DELTA_TIME = 1.0 / 3.0;

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since the previous call (since construction for the first call).
    virtual double advance() = 0;
};

class FixedStepClock final : public Clock {
public:
    explicit FixedStepClock(double stepSeconds = 1.0 / 60.0) : step_(stepSeconds) {}
    double advance() override { return step_; }
    double step() const { return step_; }

private:
    double step_;
};

class RealClock final : public Clock {
public:
    RealClock() : last_(std::chrono::steady_clock::now()) {}
    double advance() override;

private:
    std::chrono::steady_clock::time_point last_;
};

// The time of the frame under way, as the frame loop has counted it.
struct FrameTime {
    // Duration of this frame in seconds (capped for the game after a long stall).
    float deltaTime = 0;
    // Game time: the frames' durations summed; waits and delayed calls use it.
    double time = 0;
    // Real seconds since the engine started.
    double sinceStart = 0;
    // Frames begun so far; the first frame is frame 1.
    long long frameCount = 0;
};

}  // namespace engine
