/*
 * Turns a pointer release inside an interactable button into onClick; Click also works from code.
 */
#include "platform/ui/Button.h"

namespace engine {

bool Button::Click() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

void Button::OnPointerUp(const Vector2&, bool inside) {
    if (inside) Click();
}

}  // namespace engine
