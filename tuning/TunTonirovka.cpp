#include "tuning/TunTonirovka.h"

#include "profile/BuyAndSave.h"
#include "profile/SaveManager.h"
#include "showroom/CarMaterials.h"
#include "showroom/DataAsset.h"
#include "showroom/Showroom.h"

bool TunTonirovka::Changed(int car) const {
    return Need(Data->ColorClassMat.at(car)).color().a != SaveManager::instance->Tonirovka.at(car);
}

void TunTonirovka::changeValueSlider(float value) {
    const int car = Showroom::CarOnShow();
    Need(Data->ColorClassMat.at(car)).SetColor({0, 0, 0, value});
    ButBuy->SetActive(Changed(car));
}

void TunTonirovka::BuyResult() {
    const int car = Showroom::CarOnShow();
    if (!Changed(car)) return;  // the glass has this tint already
    const float tint = Need(Data->ColorClassMat.at(car)).color().a;
    if (!BuyAndSave(price, [&](SaveManager& p) { p.Tonirovka.at(car) = tint; })) return;
    ButBuy->SetActive(false);
    tunTonirovkaPan->SetActive(false);
    TunPan->SetActive(true);
}
