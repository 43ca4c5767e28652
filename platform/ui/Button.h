#pragma once
// A push button: raises onClick when the player presses it.
#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
public:
    Event<> onClick;

    // A press: raises onClick when the button is interactable; returns whether it did.
    bool Click();

    // A press and release inside the button clicks it.
    void OnPointerUp(const Vector2& position, bool inside) override;
};

}  // namespace engine
