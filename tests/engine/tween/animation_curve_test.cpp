// Keyframed easing curves: Hermite segments between keys, clamping outside
// them, and the degenerate curves.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/tween/animation_curve.h"

namespace engine {
namespace {

TEST(AnimationCurve, EvaluatesTheTableOfCases) {
    const AnimationCurve empty;
    const AnimationCurve single({{0.5F, 3, 0, 0}});
    const AnimationCurve line = AnimationCurve::linear(0, 0, 1, 10);
    const AnimationCurve smooth = AnimationCurve::easeInOut(0, 0, 1, 1);
    // Leaves the first key rising at slope 2, arrives flat.
    const AnimationCurve steep({{0, 0, 0, 2}, {1, 1, 0, 0}});
    // A segment two time units long whose tangents match its chord: exactly a
    // straight line, but only if tangents are scaled by the segment's span.
    const AnimationCurve wide({{1, 0, 2, 2}, {3, 4, 2, 2}});
    const AnimationCurve peak({{0, 0, 0, 0}, {1, 10, 0, 0}, {2, 0, 0, 0}});
    const AnimationCurve unsorted({{1, 10, 0, 0}, {0, 0, 0, 0}});
    const AnimationCurve flat = AnimationCurve::constant(0, 1, 7);
    const float inf = std::numeric_limits<float>::infinity();
    const AnimationCurve step({{0, 2, 0, inf}, {1, 5, 0, 0}});

    struct Case {
        const char* name;
        const AnimationCurve& curve;
        float t;
        float expected;
    };
    const Case cases[] = {
        {"empty", empty, 0.5F, 0},
        {"single before", single, -1, 3},
        {"single at", single, 0.5F, 3},
        {"single after", single, 2, 3},
        {"line before", line, -1, 0},
        {"line start", line, 0, 0},
        {"line quarter", line, 0.25F, 2.5F},
        {"line end", line, 1, 10},
        {"line after", line, 2, 10},
        {"smooth midpoint", smooth, 0.5F, 0.5F},
        {"smooth quarter", smooth, 0.25F, 0.15625F},
        {"smooth three quarters", smooth, 0.75F, 0.84375F},
        {"out-tangent midpoint", steep, 0.5F, 0.75F},
        {"wide segment", wide, 1.5F, 1},
        {"second segment", peak, 1.5F, 5},
        {"middle key", peak, 1, 10},
        {"keys sorted", unsorted, 0.5F, 5},
        {"constant", flat, 0.3F, 7},
        {"infinite tangent steps", step, 0.9F, 2},
        {"after a step", step, 1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.curve.evaluate(c.t), c.expected, 1e-5F);
    }
}

TEST(AnimationCurve, KeysAddedLaterTakeTheirPlaceInTime) {
    AnimationCurve curve = AnimationCurve::linear(0, 0, 2, 0);
    EXPECT_EQ(curve.addKey({1, 6, 0, 0}), 1U);
    ASSERT_EQ(curve.keyCount(), 3U);
    EXPECT_FLOAT_EQ(curve.evaluate(1), 6);
    EXPECT_FLOAT_EQ(curve.evaluate(0.5F), 3);
    // A key at the time of an existing one goes after it: the curve arrives
    // at the first, leaves from the second, and takes the second's value there.
    EXPECT_EQ(curve.addKey({1, 8, 0, 0}), 2U);
    EXPECT_NEAR(curve.evaluate(0.9999F), 6, 1e-3F);
    EXPECT_FLOAT_EQ(curve.evaluate(1), 8);
    EXPECT_NEAR(curve.evaluate(1.5F), 4, 1e-5F);
}

TEST(AnimationCurve, ATimeThatIsNotANumberGivesTheFirstValue) {
    const AnimationCurve curve = AnimationCurve::linear(0, 1, 1, 2);
    EXPECT_EQ(curve.evaluate(std::numeric_limits<float>::quiet_NaN()), 1);
}

}  // namespace
}  // namespace engine
