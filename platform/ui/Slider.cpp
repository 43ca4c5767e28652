/*
 * Sends every change of value, range or rounding through Set, which constrains the number and
 * raises the event only if the result differs. Pointer input arrives as a fraction of the width
 * and takes the same path through SetNormalizedValue.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::Constrain(float v) const {
    // The ends may be given in reverse, and clamp needs them in order.
    const float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    if (!wholeNumbers_) return std::clamp(v, lo, hi);
    // The nearest whole number in the range (halves to the even neighbour); an end of the
    // range when no whole number lies inside it.
    v = std::nearbyint(v);
    // In 0.4 to 2.6, the value 0.4 rounds to 0 and is lifted to 1. In 0.2 to 0.8 no whole number
    // fits, and the final clamp settles on an end.
    if (v < lo) v = std::ceil(lo);
    if (v > hi) v = std::floor(hi);
    return std::clamp(v, lo, hi);
}

void Slider::Set(float v, bool notify) {
    // NaN equals nothing, so it would pass the comparison below as a change every time.
    if (std::isnan(v)) return;
    const float next = Constrain(v);
    if (next == value_) return;
    value_ = next;
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetMinValue(float v) {
    if (std::isnan(v) || v == minValue_) return;
    minValue_ = v;
    Set(value_, true);
}

void Slider::SetMaxValue(float v) {
    if (std::isnan(v) || v == maxValue_) return;
    maxValue_ = v;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    if (whole == wholeNumbers_) return;
    wholeNumbers_ = whole;
    Set(value_, true);
}

float Slider::normalizedValue() const {
    if (minValue_ == maxValue_) return 0;
    // Also holds for a reversed range: from 10 down to 0, the value 10 is at 0 and the value 0 at
    // 1.
    return (value_ - minValue_) / (maxValue_ - minValue_);
}

void Slider::SetNormalizedValue(float t) {
    if (std::isnan(t)) return;
    // A drag past either end holds the value at that end.
    t = std::clamp(t, 0.0f, 1.0f);
    SetValue(minValue_ + (maxValue_ - minValue_) * t);
}

void Slider::OnPointerDown(const Vector2& position) {
    if (IsInteractable()) SetNormalizedValue(position.x);
}

void Slider::OnPointerDrag(const Vector2& position) {
    if (IsInteractable()) SetNormalizedValue(position.x);
}

}  // namespace engine
