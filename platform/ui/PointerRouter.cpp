#include "platform/ui/PointerRouter.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/graphics/Screen.h"
#include "platform/input/InputService.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace engine {

namespace {
Vector2 ScreenSize() {
    return {float(Screen::width()), float(Screen::height())};
}
}  // namespace

PointerRouter::PointerRouter(Engine& engine) {
    engine.Service<InputService>();  // the touches of this frame are sampled first
    // The callback captures this, so the router must stay at its address for as long as the engine
    // can run it.
    engine.Attach(Phase::Input, "UI pointers", [this] { FrameStart(); });
}

PointerRouter& PointerRouter::Of(Engine& engine) {
    if (PointerRouter* router = engine.FindService<PointerRouter>()) return *router;
    return engine.AddService<PointerRouter>();
}

void PointerRouter::FrameStart() {
    // A control turned off since the last frame has lost its press, even if it is back.
    for (size_t i = 0; i < held_.size();) {
        Selectable* c = held_[i].control.get();
        if (c && c->isActiveAndEnabled()) {
            ++i;
            continue;
        }
        held_.erase(held_.begin() + std::ptrdiff_t(i));
        if (!c) continue;
        if (onReleased) onReleased(*c, false);
        Engine::Guard(*c, "OnPointerUp", [c] { c->OnPointerUp({-1, -1}, false); });
    }
    const InputService& input = Engine::current().Service<InputService>();
    for (const Touch& t : input.touches()) {
        switch (t.phase) {
            case TouchPhase::Began:
                Press(t.fingerId, t.position);
                break;
            case TouchPhase::Moved:
                Move(t.fingerId, t.position);
                break;
            case TouchPhase::Stationary:
                break;
            case TouchPhase::Ended:
                Release(t.fingerId, t.position);
                break;
            case TouchPhase::Canceled:
                Release(t.fingerId, t.position, true);
                break;
        }
    }
    if (!input.inputString().empty()) Type(input.inputString());
}

Rect PointerRouter::ScreenRectOf(const SceneObject& object) {
    for (const auto& e : CanvasLayout::Collect(ScreenSize()))
        if (&e.rect->sceneObject() == &object) return e.screen;
    return {};
}

Vector2 PointerRouter::Fraction(const Selectable& control, Vector2 position) const {
    const Rect r = ScreenRectOf(control.sceneObject());
    return {r.width != 0 ? (position.x - r.x) / r.width : 0,
            r.height != 0 ? (position.y - r.y) / r.height : 0};
}

void PointerRouter::Press(int pointerId, Vector2 position) {
    Release(pointerId, position, true);  // a pointer presses one control at a time
    const auto elements = CanvasLayout::Collect(ScreenSize());
    const CanvasLayout::Element* hit = nullptr;
    Selectable* control = CanvasLayout::ControlAt(elements, position, &hit);
    if (focused_.get() != control) Unfocus();
    if (!control || !control->IsInteractable()) return;
    held_.push_back({pointerId, Ref<Selectable>(control), position});
    if (auto* field = dynamic_cast<InputField*>(control)) focused_ = Ref<InputField>(field);
    Engine::Guard(*control, "OnPointerDown",
                  [&] { control->OnPointerDown(Fraction(*control, position)); });
    if (onPressed) onPressed(*control);
}

void PointerRouter::Move(int pointerId, Vector2 position) {
    for (auto& h : held_) {
        // A pointer reported at the same place again raises no drag.
        if (h.pointerId != pointerId || position == h.last) continue;
        h.last = position;
        Selectable* control = h.control.get();
        if (!control || !control->isActiveAndEnabled()) continue;
        Engine::Guard(*control, "OnPointerDrag",
                      [&] { control->OnPointerDrag(Fraction(*control, position)); });
    }
}

void PointerRouter::Release(int pointerId, Vector2 position, bool canceled) {
    auto it = std::find_if(held_.begin(), held_.end(),
                           [&](const Held& h) { return h.pointerId == pointerId; });
    if (it == held_.end()) return;
    Ref<Selectable> control = it->control;
    held_.erase(it);
    Selectable* c = control.get();
    if (!c) return;
    // A control turned off meanwhile, or a pointer the system took away, ends outside.
    const bool live = c->isActiveAndEnabled();
    const Vector2 at = live ? Fraction(*c, position) : Vector2{-1, -1};
    const bool inside = live && !canceled && at.x >= 0 && at.x < 1 && at.y >= 0 && at.y < 1;
    if (onReleased) onReleased(*c, inside);
    Engine::Guard(*c, "OnPointerUp", [&] { c->OnPointerUp(at, inside); });
}

void PointerRouter::Type(std::string_view text) {
    InputField* field = focused_.get();
    if (!field) return;
    if (!field->IsInteractable()) {
        focused_ = nullptr;
        return;
    }
    bool ended = false;
    Engine::Guard(*field, "Type", [&] { ended = field->Type(text); });
    if (!ended) return;
    focused_ = nullptr;
    if (onEditEnded) onEditEnded(*field);
}

void PointerRouter::Unfocus() {
    InputField* field = focused_.get();
    focused_ = nullptr;
    if (!field || !field->isActiveAndEnabled()) return;
    Engine::Guard(*field, "EndEdit", [&] { field->EndEdit(); });
    if (onEditEnded) onEditEnded(*field);
}

Selectable* PointerRouter::pressed(int pointerId) const {
    // Null can mean that the pointer holds nothing or that the control it held is gone.
    for (auto& h : held_)
        if (h.pointerId == pointerId) return h.control.get();
    return nullptr;
}

bool PointerRouter::IsPressed(const Selectable& control) const {
    return std::any_of(held_.begin(), held_.end(),
                       [&](const Held& h) { return h.control.get() == &control; });
}

}  // namespace engine
