#include "tuning/WheelChange.h"

#include <algorithm>
#include <string>

#include "profile/BuyAndSave.h"
#include "profile/SaveManager.h"
#include "profile/StaticVar.h"
#include "showroom/CarMaterials.h"
#include "showroom/Showroom.h"
#include "showroom/StoredLook.h"

using engine::Ref;
using engine::SceneObject;

const WheelChange::Corner WheelChange::kCorners[6] = {
    {&WheelChange::FL, &WheelChange::stockFL},   {&WheelChange::FR, &WheelChange::stockFR},
    {&WheelChange::RL, &WheelChange::stockRL},   {&WheelChange::RR, &WheelChange::stockRR},
    {&WheelChange::RL2, &WheelChange::stockRL2}, {&WheelChange::RR2, &WheelChange::stockRR2},
};

namespace {

// The corners in the order of kCorners, as a missing wheel is named.
const char* const kCornerNames[6] = {"front left", "front right",      "rear left",
                                     "rear right", "second rear left", "second rear right"};

// Hiding what a table does not hold hides nothing.
void Hide(const WheelChange::Wheels& table, int index) {
    if (index < 0 || static_cast<size_t>(index) >= table.size()) return;
    if (SceneObject* wheel = table[static_cast<size_t>(index)].get()) wheel->SetActive(false);
}

SceneObject& At(const WheelChange::Wheels& table, int index) {
    return *table.at(static_cast<size_t>(index));
}

}  // namespace

engine::Color WheelChange::StoredRimColour(int car) {
    const SaveManager& profile = *SaveManager::instance;
    return {profile.ColorDiskR.at(car), profile.ColorDiskG.at(car), profile.ColorDiskB.at(car), 1};
}

int WheelChange::StoredWheel(int car, bool log) const {
    const int stored = SaveManager::instance->iWheelAuto.at(car);
    if (!log) return stored >= 0 && stored <= lenCustomWheel ? stored : 0;
    const auto entry = StoredLook::Entry(
        stored, static_cast<size_t>(std::max(lenCustomWheel, 0)) + 1, 0, "wheel", car);
    return entry ? static_cast<int>(*entry) : 0;
}

void WheelChange::Start() {
    colorPicker->onColorChanged.AddListener([self = Ref<WheelChange>(this)](engine::Color c) {
        if (WheelChange* panel = self.get()) panel->OnColorChanged(c);
    });
}

void WheelChange::OnOffDiskTunMode(bool on) {
    const int car = Showroom::CarOnShow();
    if (on) {
        disk->transform().SetEulerAngles({0, 270, 0});
        iWheelAuto = StoredWheel(car, false);
        disk->transform().SetPosition(At(stockRR, car).transform().position() +
                                      engine::Vector3{1.14f, 0, 0});
    } else {
        main->transform().SetPosition(posMainCamera);
    }
    disk->SetEnabled(on);
    main->SetEnabled(!on);
}

void WheelChange::changeWheel(int j) {
    const int car = Showroom::CarOnShow();
    const int w = iWheelAuto;
    if (j != 0) {
        if (w == j) return;
        if (w != 0)
            HideCustom(w);
        else
            HideStock(car, CornerCount(car));
        FitCustom(j, car);
        ShowCustom(j, car);
        iWheelAuto = j;
    } else {
        if (w != 0) HideCustom(w);
        ShowStock(car);
        iWheelAuto = 0;
    }
    Reprice();
}

void WheelChange::OnOffButBuy() {
    ButBuy->SetActive(sum > 0);
}

void WheelChange::OnColorChanged(engine::Color c) {
    newColor = {c.r, c.g, c.b};
    colourPicked = true;
    FittedRims(Showroom::CarOnShow()).SetColor(c);
    Reprice();
    OnOffButBuy();
}

// Any number of wheels tried cost one wheel price, any number of colours one colour price;
// coming back to what is stored costs nothing.
void WheelChange::Reprice() {
    const int car = Showroom::CarOnShow();
    const engine::Color stored = StoredRimColour(car);
    const bool otherColour = colourPicked && (newColor.x != stored.r || newColor.y != stored.g ||
                                              newColor.z != stored.b);
    sum = (iWheelAuto != StoredWheel(car, false) ? price1 : 0) + (otherColour ? price2 : 0);
    ShowPrice();
}

void WheelChange::BuyResult() {
    if (sum <= 0) return;  // the car has these wheels already
    const int car = Showroom::CarOnShow();
    if (!BuyAndSave(sum, [&](SaveManager& p) {
            p.iWheelAuto.at(car) = iWheelAuto;
            if (!colourPicked) return;
            p.ColorDiskR.at(car) = newColor.x;
            p.ColorDiskG.at(car) = newColor.y;
            p.ColorDiskB.at(car) = newColor.z;
        }))
        return;
    sum = 0;
    colourPicked = false;
    ButBuy->SetActive(false);
    OnOffDiskTunMode(false);
    tunPodveskaPan->SetActive(false);
    TunPan->SetActive(true);
}

void WheelChange::GetWheel() {
    const int car = Showroom::CarOnShow();
    const int w = StoredWheel(car);
    // Every custom wheel is hidden but the ones shown again below, which would only be
    // switched off and on: that is most of what re-applying a look costs.
    for (int j = 0; j <= lenCustomWheel; ++j)
        for (int k = j == w ? CornerCount(car) : 0; k < 6; ++k)
            Hide(this->*kCorners[k].custom, j);
    if (w == 0) {
        ShowStock(car);
        return;
    }
    HideStock(car, 6);
    FitCustom(w, car);
    Need(ColorDisk.at(w)).SetColor(StoredRimColour(car));
    ShowCustom(w, car);
}

void WheelChange::UpdateDisk() {
    const int car = Showroom::CarOnShow();
    changeWheel(StoredWheel(car, false));
    const engine::Color stored = StoredRimColour(car);
    FittedRims(car).SetColor(stored);
    // The rim picker shows the colour the rims wear, so that any other colour is a change.
    colorPicker->SetColorWithoutNotify(stored);
    colourPicked = false;
    Reprice();
    // Nothing differs from the stored look now: nothing is offered.
    if (SceneObject* buy = ButBuy.get()) buy->SetActive(false);
}

void WheelChange::startAddWheelGame(int j) {
    const int car = Showroom::CarOnShow();
    for (int k = 0; k < CornerCount(car); ++k)
        At(this->*kCorners[k].custom, j)
            .transform()
            .SetParent(At(this->*kCorners[k].stock, car).transform().parent(), true);
}

void WheelChange::HideCustom(int wheel) {
    for (const Corner& corner : kCorners)
        Hide(this->*corner.custom, wheel);
}

void WheelChange::HideStock(int car, int corners) {
    for (int k = 0; k < corners; ++k)
        Hide(this->*kCorners[k].stock, car);
}

void WheelChange::ShowStock(int car) {
    for (int k = 0; k < CornerCount(car); ++k)
        At(this->*kCorners[k].stock, car).SetActive(true);
}

// Each custom wheel goes under the hub of the stock wheel at its corner, in the stock
// wheel's place and at its size: its local scale is the stock wheel's, whatever hub it
// came from.
void WheelChange::FitCustom(int wheel, int car) {
    for (int k = 0; k < CornerCount(car); ++k) {
        engine::Transform& stock = At(this->*kCorners[k].stock, car).transform();
        engine::Transform& custom = At(this->*kCorners[k].custom, wheel).transform();
        custom.SetParent(stock.parent(), true);
        // Under the same hub the stock wheel's local placement is its world placement, and
        // copying it needs no trip through the world.
        custom.SetLocalPosition(stock.localPosition());
        custom.SetLocalRotation(stock.localRotation());
        custom.SetLocalScale(stock.localScale());
    }
}

void WheelChange::ShowCustom(int wheel, int car) {
    for (int k = 0; k < CornerCount(car); ++k)
        At(this->*kCorners[k].custom, wheel).SetActive(true);
}

engine::Material& WheelChange::FittedRims(int car) const {
    return Need(iWheelAuto != 0 ? ColorDisk.at(iWheelAuto) : StockColorDisk.at(car));
}

void WheelChange::ShowPrice() {
    priceText->text = std::to_string(sum);
}

std::function<void()> WheelChange::RefitCar(int car, CarPartMap& parts) {
    const size_t at = static_cast<size_t>(car);
    const int corners = CornerCount(car);
    std::vector<Ref<SceneObject>> own;
    for (int k = 0; k < corners; ++k) {
        const Wheels& stock = this->*kCorners[k].stock;
        own.push_back(parts.Object(stock.at(at), std::string(kCornerNames[k]) + " wheel"));
    }
    const std::shared_ptr<engine::Material> rims =
        parts.Material(StockColorDisk.at(at), "stock rims");
    return [this, at, own, rims] {
        for (size_t k = 0; k < own.size(); ++k)
            (this->*kCorners[k].stock).at(at) = own[k];
        StockColorDisk.at(at) = rims;
    };
}
