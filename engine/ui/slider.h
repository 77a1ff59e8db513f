// A horizontal UI slider over a range of values.
//
// The value always lies within [minValue, maxValue] and, with wholeNumbers,
// is a whole number: a value set outside is clamped, then rounded. When the
// range changes later, the value read follows it. Setting a different value
// runs the onValueChanged listeners with it and stretches the fill to the
// value and moves the handle there, through their anchors.
//
// A copy keeps the configuration and the value but no listeners, as a
// Button's copy does.
#pragma once

#include "engine/loop/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class UIRect;

class Slider : public Selectable {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    // The bar that grows with the value: its right anchor follows it.
    UIRect* fillRect = nullptr;
    // The knob: both its horizontal anchors follow the value.
    UIRect* handleRect = nullptr;
    Event<float> onValueChanged;

    Slider() = default;
    Slider(const Slider& other);

    // The value, within the current range.
    float value() const { return constrain(value_); }
    // Sets the value, clamped and rounded; runs the listeners when it changed.
    void setValue(float value);
    // Sets the value, clamped and rounded, without running the listeners.
    void setValueWithoutNotify(float value);
    // Where the value lies in the range, from 0 to 1; 0 for an empty range.
    float normalizedValue() const;
    // Sets the value at a fraction of the range; runs the listeners when it changed.
    void setNormalizedValue(float fraction);

protected:
    void onEnabled() override { updateVisuals(); }
    void remapReferences(const CopyMap& copies) override;

private:
    float constrain(float value) const;
    void updateVisuals();

    float value_ = 0;
};

}  // namespace engine
