#include "platform/ui/Button.h"

namespace engine {

Button::Button(const Button& other) : Selectable(other), onClick(other.onClick) {
    onClick.RemoveAllListeners();
}

bool Button::Click() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

}  // namespace engine
