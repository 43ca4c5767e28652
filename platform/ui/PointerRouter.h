#pragma once
// Brings the player's pointers to the UI. Every frame, right after input is sampled,
// each finger on the screen (the window reports the left mouse button as a finger too)
// is routed: a press goes to the topmost active, interactable control under it, which
// keeps that pointer until it is released, getting its drags and then its release (with
// whether it ended over the control). A press on an input field gives it the keyboard
// focus; typed text then goes to it until Enter, or a press anywhere else, ends the
// edit. One per engine.
#include <functional>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Vector.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/InputField.h"

namespace engine {

class Engine;
class InputField;
class SceneObject;
class Selectable;

class PointerRouter {
public:
    explicit PointerRouter(Engine& engine);
    // The engine's router, added when it has none: a headless run routes a script's
    // presses as the window routes a player's.
    static PointerRouter& Of(Engine& engine);

    // The object's rectangle on the screen now, in screen pixels from the lower-left corner;
    // empty when it is not laid out (inactive, or no UI element).
    static Rect ScreenRectOf(const SceneObject& object);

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

    // Told after a control has taken a pointer's press; when a press ends, just before the
    // control handles the release (over the control or not; a control turned off loses
    // its press outside); and after an input field's edit has ended: what a session
    // recorder writes down.
    std::function<void(Selectable&)> onPressed;
    std::function<void(Selectable&, bool inside)> onReleased;
    std::function<void(InputField&)> onEditEnded;

private:
    struct Held {
        int pointerId;
        Ref<Selectable> control;
        Vector2 last;
    };

    void FrameStart();
    Vector2 Fraction(const Selectable& control, Vector2 position) const;
    void Unfocus();

    std::vector<Held> held_;
    Ref<InputField> focused_;
};

}  // namespace engine
