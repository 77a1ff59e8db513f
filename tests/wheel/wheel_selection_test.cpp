// The slice that pays is the last one whose trigger begins to overlap the pointer's: however fast the wheel
// turns and however long the frames, it is the slice the press drew.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/random.h"
#include "wheel/support/test_wheel.h"
#include "wheel/wheel_slice.h"
#include "wheel/wheel_test_support.h"

namespace {

using Kestrelo::LuckyWheel;
using Kestrelo::UIManager;
using wheeltest::TestWheel;

// Frames of a seeded length between 1/200 and 1/20 of a second.
class VaryingStepClock final : public engine::Clock {
public:
    explicit VaryingStepClock(std::int32_t seed) : random_(seed) {}
    double advance() override { return 1.0 / 200.0 + random_.nextDouble() * (1.0 / 20.0 - 1.0 / 200.0); }

private:
    engine::PseudoRandom random_;
};

struct FrameCase {
    const char* name;
    double step;  // 0: a varying step
    std::int32_t turns;
    std::int32_t duration;
};

// Sits on the pointer and notes the slice of every overlap that begins, in order.
class OverlapRecorder final : public engine::Component {
public:
    std::vector<std::int32_t> slices;

protected:
    void onTriggerEntered(engine::Trigger2D& other) override {
        if (auto* slice = other.getComponent<Kestrelo::WheelSlice>()) slices.push_back(slice->myIndex);
    }
};

class WheelSelectionAtFrameRates : public ::testing::TestWithParam<FrameCase> {};

// Each frame rate is its own case so that the long runs can go side by side.
TEST_P(WheelSelectionAtFrameRates, ThePrizeShownAndPaidIsAlwaysTheDrawnSlice) {
    const FrameCase& c = GetParam();
    constexpr int SPINS = 200;
    wheeltest::WheelOptions options{.step = c.step, .speedMultiplier = c.turns, .duration = c.duration};
    options.spinTurnCost = 0;
    if (c.step == 0) options.clock = std::make_unique<VaryingStepClock>(11);
    TestWheel wheel({}, std::move(options));
    wheeltest::TraceRecorder trace;
    auto& overlaps = wheel.pointer->object().addComponent<OverlapRecorder>();
    wheel.runFrames(1);
    std::int64_t expectedCoins = wheel.wheel->Coins();
    for (int spin = 0; spin < SPINS; ++spin) {
        wheel.pressSpin();
        ASSERT_TRUE(wheel.runUntil([&] { return wheel.popupShown(UIManager::WIN_POPUP); }, 2000));
        ASSERT_EQ(trace.shown.size(), trace.targets.size());
        ASSERT_EQ(trace.shown.back().index, trace.targets.back()) << "spin " << spin;
        // Every slice passing the pointer is reported, one after the next, whatever the frame skipped.
        for (std::size_t i = 1; i < overlaps.slices.size(); ++i) {
            ASSERT_EQ(overlaps.slices[i], (overlaps.slices[i - 1] + 1) % wheeltest::PRIZE_COUNT) << "spin " << spin;
        }
        overlaps.slices.clear();
        ASSERT_EQ(trace.shown.back().quantity, wheeltest::prizeQuantity(trace.targets.back()));
        expectedCoins += wheeltest::prizeQuantity(trace.targets.back());
        wheel.pressCollect();
        wheel.pressCollect();
        wheel.runFrames(1);
    }
    EXPECT_EQ(wheel.wheel->Coins(), expectedCoins);
}

INSTANTIATE_TEST_SUITE_P(Steps, WheelSelectionAtFrameRates,
                         ::testing::Values(FrameCase{"fastestAt30", 1.0 / 30.0, 5, 2},
                                           FrameCase{"at60", 1.0 / 60.0, 3, 4},
                                           FrameCase{"fastestAt144", 1.0 / 144.0, 5, 2},
                                           FrameCase{"fastestAtAVaryingStep", 0, 5, 2}),
                         [](const ::testing::TestParamInfo<FrameCase>& info) { return info.param.name; });

TEST(WheelSelection, TheSelectionChangesOnlyWhenAnOverlapBegins) {
    testsupport::TempDir dir;
    TestWheel wheel(dir.path() / "settings.json");
    wheel.runFrames(1);
    EXPECT_EQ(wheel.wheel->SelectedReward(), 0);
    // Slice 0 stays under the pointer: choosing another index by hand sticks through later trigger tests.
    wheel.wheel->setSelectedReward(7);
    wheel.runFrames(3);
    EXPECT_EQ(wheel.wheel->SelectedReward(), 7);
    // Turning slice 4 under the pointer begins a new overlap.
    wheel.wheel->wheelToRotate->setRotation({0, 0, 120});
    wheel.runFrames(1);
    EXPECT_EQ(wheel.wheel->SelectedReward(), 4);
    // Between slices nothing overlaps and the selection keeps the last.
    wheel.wheel->wheelToRotate->setRotation({0, 0, 135});
    wheel.runFrames(1);
    EXPECT_EQ(wheel.wheel->SelectedReward(), 4);
}

TEST(WheelSelection, TheSelectionIsClampedToThePrizeTable) {
    testsupport::TempDir dir;
    TestWheel wheel(dir.path() / "settings.json");
    for (auto [value, expected] : {std::pair{-3, 0}, {11, 11}, {12, 11}, {400, 11}}) {
        wheel.wheel->setSelectedReward(value);
        EXPECT_EQ(wheel.wheel->SelectedReward(), expected) << value;
    }
}

}  // namespace
