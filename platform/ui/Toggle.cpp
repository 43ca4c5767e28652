/*
 * A pointer release flips the state, stored before the event so listeners read it.
 */
#include "platform/ui/Toggle.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerUp(const Vector2&, bool inside) {
    if (inside && IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace engine
