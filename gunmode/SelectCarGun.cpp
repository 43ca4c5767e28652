#include "gunmode/SelectCarGun.h"

#include <string>

#include "gunmode/Browse.h"
#include "platform/core/SharedState.h"
#include "profile/BAS_StaticVar.h"
#include "profile/BuyAndSave.h"
#include "profile/SaveManager.h"

int SelectCarGun::i;
int SelectCarGun::lenCar;

namespace {
const engine::SharedState shared([] {
    SelectCarGun::i = 0;
    SelectCarGun::lenCar = 0;
});
}  // namespace

void SelectCarGun::DescribeProbes(engine::ProbeList<SelectCarGun>& probes) {
    probes.Field("i", [](const SelectCarGun&) { return i; });
    probes.Field("owned", [](const SelectCarGun&) {
        return static_cast<bool>(SaveManager::instance->openCars.at(i));
    });
}

void SelectCarGun::Start() {
    lenCar = static_cast<int>(cars.size());
    i = CarToShow(BAS_StaticVar::selectCar, lenCar);
    ShowControls();
    cars.at(i)->SetActive(true);
}

void SelectCarGun::nextCar(bool next) {
    cars.at(i)->SetActive(false);
    i = Browse(i, next, lenCar);
    ShowControls();
    cars.at(i)->SetActive(true);
}

void SelectCarGun::ShowControls() {
    const bool owned = SaveManager::instance->openCars.at(i);
    if (!owned) textPriceCar->text = std::to_string(priceCar.at(i));
    Select->SetActive(owned);
    Tuning->SetActive(owned);
    Buy->SetActive(!owned);
}

void SelectCarGun::OnOff(bool on) {
    cars.at(i)->SetActive(on);
}

void SelectCarGun::selectCar() {
    BAS_StaticVar::selectCar = i;
}

void SelectCarGun::BuyResult() {
    std::vector<bool>::reference owned = SaveManager::instance->openCars.at(i);
    // A car already owned is not sold again.
    if (owned) return;
    if (!BuyAndSave(priceCar.at(i), [&](SaveManager&) { owned = true; })) return;
    Tuning->SetActive(true);
    Buy->SetActive(false);
    Select->SetActive(true);
}
