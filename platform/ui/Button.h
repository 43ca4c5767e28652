#pragma once
// A push button: raises onClick when the player presses it.
#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
public:
    Event<> onClick;

    Button() = default;
    // A copy keeps the listeners wired in the scene, not those added at run time.
    Button(const Button& other);

    // A press: raises onClick when the button is interactable; returns whether it did.
    bool Click();
};

}  // namespace engine
