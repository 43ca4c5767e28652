#pragma once
// The driving UI's buttons of the roof kit (four horns, the siren, the flashing lights): on
// screen only while the player's car carries a kit that is fitted, each press going to that
// kit. It looks for the kit each time the driving UI comes on, so it sits on a group that the
// level shows once the car is built. Its "Lights" and "Siren" buttons light up while the
// flashing or the siren is on.
#include "platform/core/Behaviour.h"
#include "platform/ui/Image.h"
#include "tuning/SirenSystem.h"

namespace content {

class SirenButtons : public engine::Behaviour {
public:
    engine::Ref<engine::Image> lightsFace;  // the Lights button's face
    engine::Ref<engine::Image> sirenFace;   // the Siren button's face

    void OnActivate() override;
    void LateUpdate() override;
    // What SirenSystem::sirenOnOffMobile takes: 0-3 horns 1-4, 4 the siren, 5 the lights.
    void Press(int button);

private:
    engine::Ref<SirenSystem> kit_;
};

}  // namespace content
