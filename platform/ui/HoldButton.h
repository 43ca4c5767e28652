#pragma once
// An on-screen control that acts while it is held down: the driving pedals and steering
// arrows, a fire button. onPress is raised when a press begins, onRelease when it ends;
// a control that is turned off (its object deactivated, or itself disabled) while held is
// released, so a pedal never stays down behind a closed panel.
#include "platform/core/Event.h"
#include "platform/core/Fresh.h"
#include "platform/ui/Selectable.h"

namespace engine {

class HoldButton : public Selectable {
public:
    Event<> onPress;
    Event<> onRelease;

    bool held() const { return *held_; }
    // A press begins when the control is interactable and not already held; returns
    // whether it did.
    bool Press();
    // Ends a press; returns whether one was held.
    bool Release();

    void OnPointerDown(const Vector2&) override { Press(); }
    void OnPointerUp(const Vector2&, bool) override { Release(); }
    void OnDeactivate() override { Release(); }

private:
    Fresh<bool> held_;  // a copy is not held
};

}  // namespace engine
