#include "tuning/TunTonirovka.h"

#include "profile/BuyAndSave.h"
#include "profile/SaveManager.h"
#include "showroom/CarMaterials.h"
#include "showroom/DataAsset.h"
#include "showroom/Showroom.h"

void TunTonirovka::changeValueSlider(float value) {
    if (!ButBuy->activeSelf()) ButBuy->SetActive(true);
    Need(Data->ColorClassMat.at(Showroom::CarOnShow())).SetColor({0, 0, 0, value});
}

void TunTonirovka::BuyResult() {
    const int car = Showroom::CarOnShow();
    const float tint = Need(Data->ColorClassMat.at(car)).color().a;
    if (!BuyAndSave(price, [&](SaveManager& p) { p.Tonirovka.at(car) = tint; })) return;
    ButBuy->SetActive(false);
    tunTonirovkaPan->SetActive(false);
    TunPan->SetActive(true);
}
