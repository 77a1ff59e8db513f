/*
 * Checks the engine's frame count and its two time sums, one of game time and one of real time,
 * with clocks whose steps are known.
 */
#include <gtest/gtest.h>

#include "engine/loop/engine.h"

namespace engine {
namespace {

// A clock with scripted frame durations.
class ScriptedClock final : public Clock {
public:
    explicit ScriptedClock(std::vector<double> steps) : steps_(std::move(steps)) {}
    // Starts over after the last step, so the list must not be empty.
    double advance() override { return steps_[next_++ % steps_.size()]; }

private:
    std::vector<double> steps_;
    std::size_t next_ = 0;
};

TEST(FrameTime, CountsFramesAndSumsDurations) {
    Engine engine(std::make_unique<FixedStepClock>(0.25));
    EXPECT_EQ(engine.time().frameCount, 0);
    engine.runFrames(4);
    EXPECT_EQ(engine.time().frameCount, 4);
    EXPECT_FLOAT_EQ(engine.time().deltaTime, 0.25F);
    EXPECT_DOUBLE_EQ(engine.time().time, 1.0);
    EXPECT_DOUBLE_EQ(engine.time().sinceStart, 1.0);
}

TEST(FrameTime, AStallAdvancesRealTimeButCapsTheGameStep) {
    // The second step of 5 seconds is cut to 1/3 for the game, which gives 0.02 + 0.333 = 0.353 of
    // game time against 5.02 of real time.
    Engine engine(std::make_unique<ScriptedClock>(std::vector<double>{0.02, 5.0}));
    engine.runFrames(2);
    EXPECT_FLOAT_EQ(engine.time().deltaTime, 1.0F / 3.0F);
    EXPECT_NEAR(engine.time().time, 0.02 + 1.0 / 3.0, 1e-9);
    EXPECT_NEAR(engine.time().sinceStart, 5.02, 1e-9);
}

TEST(FrameTime, TheRealClockMovesForward) {
    RealClock clock;
    double first = clock.advance();
    EXPECT_GE(first, 0.0);
    EXPECT_GE(clock.advance(), 0.0);
}

}  // namespace
}  // namespace engine
