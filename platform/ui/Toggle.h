#pragma once
// An on/off switch: onValueChanged is raised with the new state whenever it changes;
// SetIsOnWithoutNotify raises nothing.
#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace engine {

class Toggle : public Selectable {
public:
    Event<bool> onValueChanged;

    Toggle() = default;
    // A copy keeps the listeners wired in the scene, not those added at run time.
    Toggle(const Toggle& other);

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

private:
    bool isOn_ = true;
};

}  // namespace engine
