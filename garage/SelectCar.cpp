#include "garage/SelectCar.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "garage/CarBundles.h"
#include "platform/core/Log.h"
#include "platform/core/Objects.h"
#include "platform/core/Scene.h"
#include "platform/core/SharedState.h"
#include "platform/storage/Prefs.h"
#include "profile/BAS_StaticVar.h"
#include "profile/BuyAndSave.h"
#include "profile/LevelEntry.h"
#include "profile/SaveManager.h"
#include "profile/StaticVar.h"
#include "showroom/CarMaterials.h"
#include "showroom/DataAsset.h"
#include "showroom/SecondColour.h"
#include "showroom/StickerTables.h"
#include "showroom/StoredLook.h"
#include "showroom/WheelFitting.h"

using engine::Ref;
using engine::SceneObject;
using engine::Transform;

namespace {

constexpr int kNoSticker = 8;
constexpr int kNoFlag = 15;

// Where the preference store keeps the chosen car and the garage position between runs.
constexpr const char* kSelectedCarKey = "SelectedCar";
constexpr const char* kGaragePositionKey = "GaragePosition";

// The garage of this run has taken the chosen car and the position from the store.
bool restored = false;
const engine::SharedState shared([] { restored = false; });

SaveManager& Profile() {
    return *SaveManager::instance;
}

}  // namespace

SceneObject& SelectCar::CarObject(int car) const {
    return *Data->cars.at(car);
}

// ---- the garage --------------------------------------------------------------------------

void SelectCar::Start() {
    SaveManager& profile = Profile();
    lenCar = static_cast<int>(Data->cars.size());
    if (!restored) Restore();
    engine::Log(std::to_string(profile.OrderCars.at(i)));
    engine::Log(std::to_string(lenCar));
    // Every position shows the car of its own number from here on. Mapping them first keeps
    // the car shown, the car marked as done and the car given its look one and the same,
    // also after a download has swapped two positions.
    for (int k = 0; k < lenCar; ++k)
        profile.OrderCars.at(k) = k;
    UpdateAuto.assign(lenCar, false);
    const int car = CarOnShow();
    ShowMoney();
    // A position whose car is still to be downloaded shows its picture, never the garage's
    // own copy of the car.
    if (!profile.DownloadedCars.at(car)) {
        ShowToDownload(car);
        return;
    }
    UpdateAuto.at(car) = true;
    CarObject(car).SetActive(true);
    UpdateCar();
    MarkChosen();
}

void SelectCar::Restore() {
    restored = true;
    const auto position = [this](const char* key, const char* what) -> std::optional<int> {
        if (!engine::Prefs::HasKey(key)) return std::nullopt;
        const auto at = StoredLook::Entry(engine::Prefs::GetInt(key, -1),
                                          static_cast<size_t>(lenCar), -1, what, -1);
        return at ? std::optional(static_cast<int>(*at)) : std::nullopt;
    };
    const std::optional<int> chosen = position(kSelectedCarKey, "chosen car");
    const std::optional<int> shown = position(kGaragePositionKey, "garage position");
    if (chosen && Opens(*chosen)) BAS_StaticVar::selectCar = *chosen;
    if (shown && Opens(*shown))
        i = *shown;
    else if (chosen || shown)
        i = Opens(BAS_StaticVar::selectCar) ? BAS_StaticVar::selectCar : 0;
    StaticVar::iNumber = i;
}

// The garage opens with an owned car's controls, so the car it opens on must be one.
bool SelectCar::Opens(int position) const {
    const SaveManager& profile = Profile();
    const size_t k = static_cast<size_t>(position);
    if (position < 0 || k >= profile.OrderCars.size()) return false;
    const int car = profile.OrderCars[k];
    return car >= 0 && static_cast<size_t>(car) < profile.openCars.size() &&
           profile.openCars[car] && profile.DownloadedCars.at(car);
}

void SelectCar::Remember() const {
    engine::Prefs::SetInt(kSelectedCarKey, BAS_StaticVar::selectCar);
    engine::Prefs::SetInt(kGaragePositionKey, i);
}

void SelectCar::MarkChosen() {
    if (SceneObject* mark = Chosen.get())
        mark->SetActive(i == BAS_StaticVar::selectCar && Profile().openCars.at(CarOnShow()));
}

void SelectCar::nextCar(bool next) {
    HideCarOnShow();
    i = next ? i + 1 : i - 1;
    if (i >= lenCar)
        i = 0;
    else if (i < 0)
        i = lenCar - 1;
    StaticVar::iNumber = i;

    const int car = CarOnShow();
    if (Profile().DownloadedCars.at(car))
        ShowAvailable(car);
    else
        ShowToDownload(car);
}

void SelectCar::ShowToDownload(int car) {
    if (SceneObject* mark = Chosen.get()) mark->SetActive(false);
    // A car to download: its picture and the download control instead of the car.
    AutoDemo->sprite = Data->AutoImage.at(car);
    AutoDemo->sceneObject().SetActive(true);
    Data->ButtonDownload->SetActive(true);
    Data->ButtonPlay->SetActive(false);
}

void SelectCar::LookOnce(int car) {
    // A press before the garage's first frame comes before Start has sized the table.
    if (car >= 0 && static_cast<size_t>(car) >= UpdateAuto.size())
        UpdateAuto.resize(static_cast<size_t>(car) + 1, false);
    if (UpdateAuto.at(car)) return;
    UpdateAuto.at(car) = true;
    UpdateCar();
}

void SelectCar::ShowAvailable(int car) {
    LookOnce(car);
    // The custom wheels are shared by every car: they come along each time.
    wheelChange->GetWheel();
    CarObject(car).SetActive(true);
    Data->ButtonDownload->SetActive(false);
    Data->ButtonPlay->SetActive(true);
    const bool owned = Profile().openCars.at(car);
    Select->SetActive(owned);
    Tuning->SetActive(owned);
    if (!owned) textPriceCar->text = std::to_string(Data->priceCar.at(car));
    Buy->SetActive(!owned);
    MarkChosen();
}

void SelectCar::HideCarOnShow() {
    const int car = CarOnShow();
    if (Profile().DownloadedCars.at(car))
        CarObject(car).SetActive(false);
    else
        AutoDemo->sceneObject().SetActive(false);
}

void SelectCar::BuyResult() {
    const int car = CarOnShow();
    const int price = Data->priceCar.at(car);
    std::vector<bool>::reference owned = Profile().openCars.at(car);  // found before paying
    if (!BuyAndSave(price, [&](SaveManager&) { owned = true; })) return;
    Tuning->SetActive(true);
    Buy->SetActive(false);
    Select->SetActive(true);
}

void SelectCar::selectCar() {
    BAS_StaticVar::selectCar = i;
    Remember();
    MarkChosen();
}

void SelectCar::updateSelectCar() {
    HideCarOnShow();
    i = BAS_StaticVar::selectCar;
    StaticVar::iNumber = i;  // the plate drawn next is this position's
    const int car = CarOnShow();
    LookOnce(car);  // the chosen car may not have been on show yet in this visit
    wheelChange->GetWheel();
    CarObject(car).SetActive(true);
    MarkChosen();
}

void SelectCar::OnSelectCar() {
    i = BAS_StaticVar::selectCar;
    StaticVar::iNumber = i;
    Buy->SetActive(false);
    Select->SetActive(true);
    Tuning->SetActive(true);
    MarkChosen();
}

void SelectCar::BackToChosenCar() {
    updateSelectCar();
    OnSelectCar();
}

void SelectCar::UpdateCarAuth() {
    HideCarOnShow();
    i = 0;
    StaticVar::iNumber = i;
    UpdateCar();
    CarObject(CarOnShow()).SetActive(true);
    ShowMoney();
    MarkChosen();
}

void SelectCar::OpenTunPodveksa() {
    BAS_StaticVar::TunBody = Ref<engine::Transform>(CarObject(CarOnShow()).transform().GetChild(0));
}

void SelectCar::OnColorChanged(engine::Color c) {
    Need(Data->ColorAutoMat.at(CarOnShow())).SetColor(c);
}

void SelectCar::OnOffAuto(bool on) {
    CarObject(CarOnShow()).SetActive(on);
}

void SelectCar::ShowMoney() {
    textMoney->text = std::to_string(Profile().money);
    BAS_StaticVar::ShowMoney();  // every other money label of the garage too
}

// ---- starting a level ----------------------------------------------------------------------

void SelectCar::StartGame(int scene) {
    BAS_StaticVar::selectCar = i;
    Remember();
    engine::SceneManager::LoadScene(scene);
}

void SelectCar::StartLvl(int) {  // the level comes from the level host scene
    engine::SceneManager::LoadScene(levelHost);
}

void SelectCar::StartLvlXtreme(int level) {
    if (Profile().lvl < level) return;
    StaticVar::lvl = level;
    LevelEntry::mode = LevelEntry::Mode::Xtreme;  // the level host builds the Xtreme set-up
    engine::SceneManager::LoadScene(levelHost);
}

void SelectCar::StartLvlTest() {
    const int car = CarOnShow();
    if (const int w = wheelChange->StoredWheel(car, false); w != 0)
        wheelChange->startAddWheelGame(w);
    SceneObject& original = CarObject(car);
    Ref<SceneObject> copy = engine::Instantiate(Ref<SceneObject>(original), engine::Vec3::zero,
                                                engine::kIdentityRotation);
    Data->Auto = copy;
    engine::KeepAcrossLoads(copy);
    copy->SetActive(false);
    original.SetActive(false);
    engine::SceneManager::LoadScene(levelHost);
}

// ---- downloads -----------------------------------------------------------------------------

void SelectCar::Download() {
    const int car = CarOnShow();
    if (Profile().DownloadedCars.at(car)) return;  // nothing to fetch
    if (*downloading_) return;  // a second copy of the car would stay in the garage unregistered
    StartRoutine(DownloadCar(car));
}

// The car is the one on show when the download was asked for, wherever the player browses
// meanwhile.
engine::Routine SelectCar::DownloadCar(int car) {
    // Running until the routine ends, also when the garage goes and drops it.
    struct Running {
        bool& flag;
        explicit Running(bool& f) : flag(f) { flag = true; }
        ~Running() { flag = false; }
    } running(*downloading_);
    const CarBundles::Order order{Data->AssetURL.at(car), static_cast<uint32_t>(car),
                                  Data->AssetNameAuto.at(car), "ColorAuto"};
    Data->DownloadText->SetActive(true);
    const Ref<engine::Text> label = Data->DownloadText->GetComponentInChildren<engine::Text>();
    const auto request = CarBundles::Request(order);
    do {  // on show for a frame at least, however quick the bundle
        if (label)
            label->text =
                "Downloading " + std::to_string(static_cast<int>(request->progress() * 100)) + " %";
        co_await engine::NextFrame{};
    } while (!request->isDone());
    std::string why;
    if (!CarBundles::Delivered(order, *request, &why)) {
        DownloadFailed(why);
        co_return;
    }
    if (Profile().DownloadedCars.at(car)) {  // it came already through an earlier press
        Data->DownloadText->SetActive(false);
        co_return;
    }
    const engine::Transform& garage = transform();
    Ref<SceneObject> copy =
        engine::Instantiate(request->carTemplate, garage.TransformPoint(Data->AssetPostion.at(car)),
                            garage.rotation(), &transform());
    copy->SetActive(false);  // shown once it is registered, if it is on show then
    std::string lacking;
    if (!TakeOver(car, copy, request->material, lacking)) {
        engine::Destroy(copy);
        CarBundles::Refused(order, lacking);
        DownloadFailed(lacking);
        co_return;
    }
    Data->DownloadText->SetActive(false);
    Register(car, copy);
}

void SelectCar::DownloadFailed(const std::string& why) {
    Data->DownloadText->SetActive(false);
    *failure_ = why;
}

std::optional<std::string> SelectCar::TakeDownloadFailure() {
    return std::exchange(*failure_, std::nullopt);
}

bool SelectCar::TakeOver(int car, const Ref<SceneObject>& copy,
                         const std::shared_ptr<engine::Material>& paint, std::string& lacking) {
    DataAsset& d = *Data;
    const size_t k = static_cast<size_t>(car);
    SceneObject& own = CarObject(car);
    CarPartMap parts(own, *copy);
    // The body, moved by the suspension, and its interior anchor.
    if (own.transform().childCount() > 0) {
        Transform& body = own.transform().GetChild(0);
        if (parts.Object(Ref<SceneObject>(body.sceneObject()), "body") && body.childCount() > 0)
            parts.Object(Ref<SceneObject>(body.GetChild(0).sceneObject()), "interior");
    }
    const auto second = parts.Material(d.ColorAutoMat2.at(k), "second paint");
    const auto glass = parts.Material(d.ColorClassMat.at(k), "glass");
    const auto interior =
        k < d.ColorSalonMat.size() ? parts.Material(d.ColorSalonMat[k], "interior paint") : nullptr;
    // The renderers that wear a sticker and a flag, with room for them.
    const auto slotted = [&](const Ref<engine::MeshRenderer>& r, int slot, const char* what) {
        const Ref<engine::MeshRenderer> found = parts.Component(r, what);
        if (found && (slot < 0 || static_cast<size_t>(slot) >= found->sharedMaterials.size()))
            parts.Missing(std::string(what) + " slot");
        return found;
    };
    const auto hood = d.isSticker.at(k)
                          ? slotted(d.HoodMeshRend.at(k), d.numberMatStickHood.at(k), "bonnet")
                          : d.HoodMeshRend.at(k);
    const auto window = d.isFlag.at(k)
                            ? slotted(d.GlassMeshRend.at(k), d.numberMatStickGlass.at(k), "window")
                            : d.GlassMeshRend.at(k);
    std::vector<std::function<void()>> changes = {wheelChange->RefitCar(car, parts)};
    for (const CarTableRefit& table : carTables)
        changes.push_back(table(car, parts));
    if (!parts.missing().empty()) {
        for (const std::string& part : parts.missing())
            lacking += (lacking.empty() ? "no " : ", ") + part;
        return false;
    }
    // Its own paint: a first start's black shows the colour it came in, as the garage's
    // cars show their factory colours.
    if (!paint->HasProperty(kFactoryColor)) paint->SetColor(kFactoryColor, paint->color());
    d.ColorAutoMat.at(k) = paint;
    d.ColorAutoMat2.at(k) = second;
    d.ColorClassMat.at(k) = glass;
    if (k < d.ColorSalonMat.size()) d.ColorSalonMat[k] = interior;
    d.HoodMeshRend.at(k) = hood;
    d.GlassMeshRend.at(k) = window;
    for (const auto& change : changes)
        change();
    return true;
}

void SelectCar::Register(int car, const Ref<SceneObject>& copy) {
    const int shown = CarOnShow();
    CarObject(car).SetActive(false);  // the garage's own copy never shows again
    firstfalse(car, copy);
    SaveManager& profile = Profile();
    for (int k = 0; k < lenCar; ++k)
        if (profile.OrderCars.at(k) == shown) i = k;
    StaticVar::iNumber = i;
    if (shown != car) return;
    AutoDemo->sceneObject().SetActive(false);
    ShowAvailable(car);
}

// The downloaded car takes the garage position of the first car still marked not
// downloaded, which swaps with it; the profile is saved by whoever saves next.
void SelectCar::firstfalse(int n, Ref<SceneObject> car) {
    SaveManager& profile = Profile();
    for (size_t k = 0; k < profile.DownloadedCars.size(); ++k) {
        if (profile.DownloadedCars[k]) continue;
        const int item = profile.OrderCars.at(k);
        Data->cars.at(n) = car;
        profile.DownloadedCars.at(n) = true;
        profile.OrderCars.at(k) = n;
        profile.OrderCars.at(n) = item;
        return;
    }
}

// ---- the look --------------------------------------------------------------------------------

void SelectCar::UpdateCar() {
    UpdateCarPodveska();
    UpdateCarTonirovka();
    UpdateSticker();
    UpdateColor();
    wheelChange->GetWheel();
    wheelChange->UpdateDisk();
}

void SelectCar::UpdateCarPodveska() {
    const int car = CarOnShow();
    engine::Transform& body = CarObject(car).transform().GetChild(0);
    engine::Vector3 p = body.localPosition();
    p.y = Profile().PosPodveska.at(car);
    body.SetLocalPosition(p);
}

void SelectCar::UpdateCarTonirovka() {
    const int car = CarOnShow();
    Need(Data->ColorClassMat.at(car)).SetColor({0, 0, 0, Profile().Tonirovka.at(car)});
}

void SelectCar::UpdateSticker() {
    const int car = CarOnShow();
    const SaveManager& profile = Profile();
    const DataAsset& data = *Data;
    if (data.isSticker.at(car)) {
        const auto& table = tunSticker->Stick;
        const auto n = StoredLook::Entry(profile.StickerAutoHood.at(car), table.size(), kNoSticker,
                                         "bonnet sticker", car);
        PutMaterial(*data.HoodMeshRend.at(car), data.numberMatStickHood.at(car),
                    n ? table[*n] : data.ColorAutoMat.at(car));
    }
    if (data.isFlag.at(car)) {
        const auto& table = tunSticker->Stcikers;
        const auto n = StoredLook::Entry(profile.StickerAutoGlass.at(car), table.size(), kNoFlag,
                                         "window flag", car);
        PutMaterial(*data.GlassMeshRend.at(car), data.numberMatStickGlass.at(car),
                    n ? table[*n] : data.ColorClassMat.at(car));
    }
}

void SelectCar::UpdateColor() {
    const int car = CarOnShow();
    const SaveManager& profile = Profile();
    const DataAsset& data = *Data;
    engine::Material& paint = Need(data.ColorAutoMat.at(car));
    PaintBody(paint, profile.ColorAutoR.at(car), profile.ColorAutoG.at(car),
              profile.ColorAutoB.at(car));
    paint.SetFloat("_Glossiness", profile.MetalicaAuto.at(car));
    // Not every car has an interior of its own colour.
    const size_t k = static_cast<size_t>(car);
    if (k < data.ColorSalonMat.size() && data.ColorSalonMat[k])
        data.ColorSalonMat[k]->SetColor({profile.ColorSalonR.at(car), profile.ColorSalonG.at(car),
                                         profile.ColorSalonB.at(car), 1});
    // A two-tone car's second colour, which the preference store keeps.
    if (k < data.ColorAutoMat2.size() && data.ColorAutoMat2[k]) {
        engine::Material& second = *data.ColorAutoMat2[k];
        if (const auto colour = SecondColour::Worn(car, second)) second.SetColor(*colour);
        second.SetFloat("_Glossiness", profile.MetalicaAuto.at(car));
    }
}
