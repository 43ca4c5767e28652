#pragma once
// The garage's light kit panel: fits or removes the roof kit of flashing lights on the car on
// show, free of charge, and records the choice in the profile at once. The profile keeps one
// flag per garage position for the first six positions.
//
// Scene wiring: opening the kit panel calls OnTunPanelFlashLight; the fit and remove buttons
// (butAdd, butDel) call OnFlashLight and OffFlashLight.
#include <vector>

#include "platform/core/Behaviour.h"
#include "showroom/CarPartMap.h"

class FlashLightTuning : public engine::Behaviour {
public:
    // The kit object on each garage car, by garage position; empty for a car without a kit.
    std::vector<engine::Ref<engine::SceneObject>> FlashLights;
    engine::Ref<engine::SceneObject> butAdd;  // fits the kit
    engine::Ref<engine::SceneObject> butDel;  // removes it

    // Whether the car at the garage position carries a kit, which the workshop's menu
    // offers only then.
    bool Carries(int position) const;

    // Shows the kits that the profile has fitted.
    void Start() override;
    void ShowFittedKits();
    // A downloaded car of car index `car` brings its own kit, or none: a car without
    // one is offered no kit.
    std::function<void()> RefitCar(int car, CarPartMap& parts);

    void OnFlashLight();
    void OffFlashLight();
    // Shows the button that changes what the car on show has.
    void OnTunPanelFlashLight();

private:
    void Fit(bool fitted);
    void ShowButtons(bool fitted);
};
