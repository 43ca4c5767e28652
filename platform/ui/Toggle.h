#pragma once
// An on/off switch: onValueChanged is raised with the new state whenever it changes;
// SetIsOnWithoutNotify raises nothing.
#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace engine {

class Toggle : public Selectable {
public:
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

    // A press and release inside the switch flips it.
    void OnPointerUp(const Vector2& position, bool inside) override;

private:
    bool isOn_ = true;
};

}  // namespace engine
