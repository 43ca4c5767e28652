#pragma once
// The garage's suspension panel: raises and lowers the body of the car on show in steps of
// cof, within the catalogue's bounds for the car (MaxMinPosPodveska: x highest, y lowest),
// and buys the height for one price. Buy shows only while the body stands at another
// height than the stored one: the height the car already has is never offered or charged.
//
// Scene wiring: the control that opens the panel calls SelectCar::OpenTunPodveksa (which
// publishes the body this panel moves) and OnOffDiskTunMode(true); the arrows call
// UoDownBody(true / false); the buy control calls BuyResult; the back control calls
// OnOffDiskTunMode(false) and re-applies the stored look (SelectCar::UpdateCarPodveska).
// addMon is a money control for testing the shop and is called by nothing in the game.
#include "platform/core/Behaviour.h"
#include "platform/graphics/Camera.h"

class TunPodveska : public engine::Behaviour {
public:
    int price = 0;
    engine::Ref<engine::SceneObject> ButBuy;
    engine::Ref<engine::SceneObject> TunPan;          // the main tuning panel
    engine::Ref<engine::SceneObject> tunPodveskaPan;  // this panel
    float cof = 0;                                    // one step of the body's height
    engine::Ref<engine::Camera> main;                 // the garage camera
    engine::Ref<engine::Camera> camera2;              // the side view

    // One step up or down; a step past the car's bounds moves nothing.
    void UoDownBody(bool up);
    // The side view on or off.
    void OnOffDiskTunMode(bool on);
    // Buys the body's current height.
    void BuyResult();
    // Sets the player's money to 100000 and saves.
    void addMon();

private:
    // The body stands at another height than the stored one.
    bool Moved() const;
};
