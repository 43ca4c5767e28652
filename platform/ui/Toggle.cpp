#include "platform/ui/Toggle.h"

namespace engine {

Toggle::Toggle(const Toggle& other)
    : Selectable(other), onValueChanged(other.onValueChanged), isOn_(other.isOn_) {
    onValueChanged.RemoveAllListeners();
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    onValueChanged.Invoke(isOn_);
}

}  // namespace engine
