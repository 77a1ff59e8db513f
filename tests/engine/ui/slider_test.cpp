/*
 * Checks how a slider bounds and rounds its value, when it tells its listeners, and how its fill
 * and handle track it. A value set is fitted to the range first, and listeners hear the fitted
 * value if it differs from the one before. The fill and handle are moved through their anchors,
 * also when the listeners are skipped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/loop/engine.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_rect.h"

namespace engine {
namespace {

TEST(Slider, ValuesAreClampedToTheRangeAndRoundedForWholeNumbers) {
    struct Case {
        float min;
        float max;
        bool whole;
        float set;
        float expected;
    };
    // Halves round up, so 2.5 gives 3 while 2.49 gives 2. For 9 in the range 0 to 4.5 the nearest
    // bound is 4.5, which would round to 5 and leave the range, so 4 is expected.
    const Case cases[] = {
        {0, 1, false, 0.25F, 0.25F},
        {0, 1, false, 1.5F, 1},
        {0, 1, false, -3, 0},
        {1, 5, true, 2.5F, 3},
        {1, 5, true, 2.49F, 2},
        {1, 5, true, 9, 5},
        // An end that is not whole: rounding must not step past it.
        {0, 4.5F, true, 9, 4},
        // A reversed range still bounds the value.
        {10, 2, false, 12, 10},
        {10, 2, false, 0, 2},
    };
    Engine engine;
    auto& slider = engine.createObject("speed").addComponent<Slider>();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "[" << c.min << ", " << c.max << "] whole " << c.whole << " set " << c.set);
        // The slider is shared by all the cases, so range and rounding are set before the value
        // that they have to fit.
        slider.minValue = c.min;
        slider.maxValue = c.max;
        slider.wholeNumbers = c.whole;
        slider.setValue(c.set);
        EXPECT_FLOAT_EQ(slider.value(), c.expected);
    }
}

TEST(Slider, ListenersHearOnlyChangesAndTheFillFollowsTheValue) {
    Engine engine;
    SceneObject& object = engine.createObject("duration");
    auto& slider = object.addComponent<Slider>();
    auto& fill = engine.createObject("fill", &object).addComponent<UIRect>();
    // Pins the fill's left edge, so moving anchorMax.x alone stretches it with the value.
    fill.anchorMin = {0, 0};
    auto& handle = engine.createObject("handle", &object).addComponent<UIRect>();
    slider.fillRect = &fill;
    slider.handleRect = &handle;
    slider.minValue = 2;
    slider.maxValue = 10;
    std::vector<float> heard;
    slider.onValueChanged.add([&heard](float value) { heard.push_back(value); });

    slider.setValue(4);
    slider.setValue(4);
    // Heard as 10, the upper end, not as the 40 passed in.
    slider.setValue(40);
    // NaN is neither stored nor heard; it compares false with everything, so plain clamping could
    // let it through.
    slider.setValue(std::numeric_limits<float>::quiet_NaN());
    slider.setValueWithoutNotify(6);
    EXPECT_EQ(heard, (std::vector<float>{4, 10}));
    // The silent 6 lies at (6 - 2) / (10 - 2) = 0.5. Both handle anchors move to that point, so
    // the handle shifts without stretching.
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.5F);
    EXPECT_FLOAT_EQ(fill.anchorMax.x, 0.5F);
    EXPECT_FLOAT_EQ(handle.anchorMin.x, 0.5F);
    EXPECT_FLOAT_EQ(handle.anchorMax.x, 0.5F);

    // Narrowing the range pulls the value read inside it.
    slider.maxValue = 5;
    EXPECT_FLOAT_EQ(slider.value(), 5);
    // A normalized 0 stands for minValue, here 2, and this setter does notify.
    slider.setNormalizedValue(0);
    EXPECT_EQ(heard.back(), 2);
}

}  // namespace
}  // namespace engine
