#pragma once
// Brings the player's pointers to the UI. Every frame, right after input is sampled,
// each finger on the screen (the window reports the left mouse button as a finger too)
// is routed: a press goes to the topmost active, interactable control under it, which
// keeps that pointer until it is released, getting its drags and then its release (with
// whether it ended over the control). A press on an input field gives it the keyboard
// focus; typed text then goes to it until Enter, or a press anywhere else, ends the
// edit. One per engine.
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Vector.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/InputField.h"

namespace engine {

class Engine;
class InputField;
class Selectable;

class PointerRouter {
public:
    explicit PointerRouter(Engine& engine);

    // Pointer events in screen pixels from the lower-left corner (what the frame routes
    // from the input's touches; tests and tools may call them too).
    void Press(int pointerId, Vector2 position);
    void Move(int pointerId, Vector2 position);
    void Release(int pointerId, Vector2 position, bool canceled = false);
    void Type(std::string_view text);

    // The control a pointer holds, if any; whether any pointer holds this one.
    Selectable* pressed(int pointerId) const;
    bool IsPressed(const Selectable& control) const;
    InputField* focused() const { return focused_.get(); }

private:
    struct Held {
        int pointerId;
        Ref<Selectable> control;
        Vector2 last;
    };

    void FrameStart();
    // The control's rectangle on the screen now (empty when it is no longer laid out).
    Rect ScreenRectOf(const Selectable& control) const;
    Vector2 Fraction(const Selectable& control, Vector2 position) const;
    void Unfocus();

    std::vector<Held> held_;
    Ref<InputField> focused_;
};

}  // namespace engine
