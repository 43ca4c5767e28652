/*
 * Keeps the pending tint in the glass material itself: the slider writes it as the colour's alpha,
 * and the purchase reads it back from there.
 */
#include "tuning/TunTonirovka.h"

#include "garage/CarMaterials.h"
#include "garage/DataAsset.h"
#include "garage/SelectCar.h"
#include "profile/SaveManager.h"
#include "profile/BuyAndSave.h"

void TunTonirovka::changeValueSlider(float value) {
    if (!ButBuy->activeSelf()) ButBuy->SetActive(true);
    Need(Data->ColorClassMat.at(SelectCar::CarOnShow())).SetColor({0, 0, 0, value});
}

void TunTonirovka::BuyResult() {
    const int car = SelectCar::CarOnShow();
    // Buying without moving the slider stores the tint already on the glass.
    const float tint = Need(Data->ColorClassMat.at(car)).color().a;
    if (!BuyAndSave(price, [&](SaveManager& p) { p.Tonirovka.at(car) = tint; })) return;
    ButBuy->SetActive(false);
    tunTonirovkaPan->SetActive(false);
    TunPan->SetActive(true);
}
