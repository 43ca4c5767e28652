#pragma once
// In the tuning menu: shows the sticker-and-flag entry (entry 4) only for a car that takes a
// bonnet sticker or a window flag, the plate entry (entry 6) only for a car that draws
// plates, and the light-kit entry (entry 7, in a menu given the garage's kits) only for a
// car that carries a kit, each time the menu opens.

#include "platform/core/Behaviour.h"

class FlashLightTuning;

class SetTun : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::SceneObject>> tun;  // the menu's entries
    engine::Ref<FlashLightTuning> kits;                 // the garage cars' roof kits

    void OnActivate() override;
};
