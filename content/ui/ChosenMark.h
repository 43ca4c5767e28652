#pragma once
// Marks the chosen one of a list of controls: each frame the face of the control whose
// number `chosen` gives takes the `marked` colour, the others their `plain` one (the wheel
// panel's rims, the car's own wheels among them).
#include <functional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/ui/Image.h"

namespace content::ui {

class ChosenMark : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Image>> faces;  // by number
    std::function<int()> chosen;                    // the number chosen now
    engine::Color plain, marked;

    void LateUpdate() override;
};

}  // namespace content::ui
