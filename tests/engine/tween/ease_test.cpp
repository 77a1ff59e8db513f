// Ease curves: end points, known values and clamping.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/ease.h"

namespace engine {
namespace {

constexpr Ease ALL_EASES[] = {Ease::linear,    Ease::inQuad,   Ease::outQuad,
                              Ease::inOutQuad, Ease::outCubic, Ease::outElastic};

TEST(Ease, EveryCurveRunsFromZeroToOneAndClampsOutsideThatRange) {
    for (Ease ease : ALL_EASES) {
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_EQ(evaluateEase(ease, 0), 0.0F);
        EXPECT_EQ(evaluateEase(ease, 1), 1.0F);
        EXPECT_EQ(evaluateEase(ease, -0.5F), 0.0F);
        EXPECT_EQ(evaluateEase(ease, 3), 1.0F);
    }
}

TEST(Ease, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        double expected;
    };
    const Case cases[] = {
        {Ease::linear, 0.25F, 0.25},
        {Ease::inQuad, 0.5F, 0.25},
        {Ease::outQuad, 0.5F, 0.75},
        {Ease::outQuad, 0.1F, 0.19},
        {Ease::inOutQuad, 0.25F, 0.125},
        {Ease::inOutQuad, 0.75F, 0.875},
        {Ease::outCubic, 0.5F, 0.875},
        // 2^(-10t) sin((t - 0.075) 2pi / 0.3) + 1: back at 1 a quarter period in,
        // the first overshoot peak another quarter on, and settling by half way.
        {Ease::outElastic, 0.075F, 1.0},
        {Ease::outElastic, 0.15F, 1.0 + std::pow(2.0, -1.5)},
        {Ease::outElastic, 0.5F, 1.0 + 1.0 / 64},
        {Ease::outElastic, 0.3F, 1.0 - std::pow(2.0, -3.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ease " << static_cast<int>(c.ease) << " at " << c.t);
        EXPECT_NEAR(evaluateEase(c.ease, c.t), c.expected, 1e-5);
    }
}

}  // namespace
}  // namespace engine
