// Slider values.
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_rect.h"

namespace engine {

Slider::Slider(const Slider& other)
    : Selectable(other),
      minValue(other.minValue),
      maxValue(other.maxValue),
      wholeNumbers(other.wholeNumbers),
      fillRect(other.fillRect),
      handleRect(other.handleRect),
      value_(other.value_) {}

void Slider::setValue(float value) {
    // Both readings go through value(), not value_. With value_ at 5 and the range since cut to
    // 0..3, setting 3 runs no listener, as value() already read 3.
    float before = this->value();
    setValueWithoutNotify(value);
    if (this->value() != before) onValueChanged.raise(this->value());
}

void Slider::setValueWithoutNotify(float value) {
    // A NaN passes through std::clamp unchanged, as its comparisons are false, and would then stay
    // in value_ and reach the anchors.
    if (std::isnan(value)) {
        logError("Slider on '" + object().name() + "': refused a value that is not a number");
        return;
    }
    value_ = constrain(value);
    updateVisuals();
}

float Slider::normalizedValue() const {
    float span = maxValue - minValue;
    if (span == 0) return 0;
    // A reversed range works too, as both differences change sign: from 10 down to 0, the value 4
    // gives (4 - 10) / -10 = 0.6.
    return (value() - minValue) / span;
}

// A fraction outside 0 to 1 stops at an end of the range, through the clamp in setValue.
void Slider::setNormalizedValue(float fraction) { setValue(minValue + fraction * (maxValue - minValue)); }

void Slider::remapReferences(const CopyMap& copies) {
    fillRect = copies.map(fillRect);
    handleRect = copies.map(handleRect);
}

float Slider::constrain(float value) const {
    // A reversed range still bounds the value between its two ends.
    float low = std::min(minValue, maxValue);
    float high = std::max(minValue, maxValue);
    float clamped = std::clamp(value, low, high);
    if (!wholeNumbers) return clamped;
    // Rounding can step past an end that is not whole; step back inside.
    float rounded = std::round(clamped);
    // In a range from 0.4 to 2.5, the value 2.5 rounds to 3 and steps back to 2, while 0.4 rounds
    // to 0 and steps up to 1.
    if (rounded > high) rounded = std::floor(high);
    if (rounded < low) rounded = std::ceil(low);
    return rounded;
}

void Slider::updateVisuals() {
    float fraction = std::clamp(normalizedValue(), 0.0F, 1.0F);
    if (fillRect != nullptr) fillRect->anchorMax.x = fraction;
    if (handleRect != nullptr) {
        handleRect->anchorMin.x = fraction;
        handleRect->anchorMax.x = fraction;
    }
}

}  // namespace engine
