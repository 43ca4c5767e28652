#pragma once
// A UI control the player can use: it reacts only while interactable, enabled and on an
// active object.
#include "platform/core/Component.h"
#include "platform/math/Vector.h"

namespace engine {

class Selectable : public Component {
public:
    bool interactable = true;

    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }

    // Pointer input from the window (a mouse button or a finger): the press on the control,
    // the pointer moving while it stays pressed, and its release. Positions are fractions of
    // the control's own rectangle from its lower-left corner (outside 0..1 once the pointer
    // has left it); `inside` says whether the release happened over the control. The
    // pointer stays with the control it pressed until it is released.
    virtual void OnPointerDown(const Vector2& /*position*/) {}
    virtual void OnPointerDrag(const Vector2& /*position*/) {}
    virtual void OnPointerUp(const Vector2& /*position*/, bool /*inside*/) {}

protected:
    Selectable() = default;
    Selectable(const Selectable&) = default;
};

}  // namespace engine
