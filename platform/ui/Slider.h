#pragma once
// A slider: a value kept inside [minValue, maxValue] (whole numbers when asked).
// onValueChanged is raised with the new value whenever the value changes, also when a
// new range or whole-number setting moves it; SetValueWithoutNotify raises nothing.
// Set the range before the value: a value is clamped into the range it meets.
#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace engine {

class Slider : public Selectable {
public:
    Event<float> onValueChanged;

    float value() const { return value_; }
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    bool wholeNumbers() const { return wholeNumbers_; }

    // Not a number changes nothing.
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool whole);

    // The value as a fraction of the range, 0 when the range is empty (the handle).
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    // Pressing or dragging along the slider moves the value to the pointer (left to right).
    void OnPointerDown(const Vector2& position) override;
    void OnPointerDrag(const Vector2& position) override;

private:
    void Set(float v, bool notify);
    float Constrain(float v) const;

    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
};

}  // namespace engine
