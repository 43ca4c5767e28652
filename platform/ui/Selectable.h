#pragma once
// A UI control the player can use: it reacts only while interactable, enabled and on an
// active object.
#include "platform/core/Component.h"

namespace engine {

class Selectable : public Component {
public:
    bool interactable = true;

    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }

protected:
    Selectable() = default;
    Selectable(const Selectable&) = default;
};

}  // namespace engine
