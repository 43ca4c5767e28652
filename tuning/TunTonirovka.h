#pragma once
// The garage's window tint panel: the tint is the opacity of the car's black glass colour.
// The slider previews it on the glass (UIUpdateTonirovka passes the slider on); buying
// stores what the glass shows, for one price. Buy shows only while the glass shows another
// tint than the stored one: the tint the car already has is never offered or charged.
//
// Scene wiring: the buy control calls BuyResult; the back control re-applies the stored look
// (SelectCar::UpdateCarTonirovka).
#include "platform/core/Behaviour.h"

class DataAsset;

class TunTonirovka : public engine::Behaviour {
public:
    engine::Ref<DataAsset> Data;  // the glass materials
    int price = 0;
    engine::Ref<engine::SceneObject> ButBuy;
    engine::Ref<engine::SceneObject> TunPan;           // the main tuning panel
    engine::Ref<engine::SceneObject> tunTonirovkaPan;  // this panel

    // Shows the tint `value` (0 clear .. 1 black) on the car on show.
    void changeValueSlider(float value);
    // Buys the tint the glass shows.
    void BuyResult();

private:
    bool Changed(int car) const;
};
