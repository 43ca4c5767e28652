// Re-applying a car's whole stored look in the garage, as every tuning panel's back control
// and every first showing of a car does: suspension, tint, sticker and flag, paint, metallic
// and interior, wheels and rim colour, the licence plates and the light kits. On the game's
// own cars, in a garage wired as the garage scene wires it. Against one pass that writes the
// same values into plain variables: the ratio is what the scene objects, materials and
// renderers cost over the values themselves.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "bench/InTurns.h"
#include "content/cars/CarLibrary.h"
#include "content/cars/LicencePlate.h"
#include "content/cars/LightKit.h"
#include "content/text/PlateGlyphs.h"
#include "garage/DataAsset.h"
#include "garage/SelectCar.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/LoadDataStatic.h"
#include "profile/StaticVar.h"
#include "tests/profile/ProfileTestWorld.h"
#include "tuning/FlashLightTuning.h"
#include "tuning/NumberDead.h"
#include "tuning/SelectNumber.h"
#include "tuning/TunSticker.h"
#include "tuning/WheelChange.h"

namespace {

using engine::Color;
using engine::Ref;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;
using MaterialPtr = std::shared_ptr<engine::Material>;

constexpr int kWheel = 4;  // the custom rim the stored look fits
constexpr int kKits = 6;   // the garage positions that can carry a light kit

// What re-applying the look writes, as plain values.
struct Placement {
    Vector3 position;
    engine::Quaternion rotation;
    Vector3 scale;
    const Transform* parent;
};
struct PlainLook {
    Vector3 body;
    Color glass, paint, interior, rim;
    float gloss = 0;
    std::vector<MaterialPtr> hood, window;
    std::vector<bool> wheelShown;  // every custom wheel of every number, then the stock wheels
    std::array<Placement, 6> fitted;
    std::array<std::vector<MaterialPtr>, 2> plate;
    std::array<bool, 2> plateShown{};
    std::array<bool, kKits> kitShown{};
};

// The garage with the twelve cars, their plates and the light kits of the first positions,
// car `at` on show in a stored look that touches everything.
class Garage : public ProfileTestWorld {
public:
    explicit Garage(int car) : at(car) {
        engine::SceneManager::Register(0, "Garage", [this](engine::Scene&) { Build(); });
        SelectCar::i = at;
        StaticVar::iNumber = at;
        world.engine().LoadSceneNow(0);
        SaveManager& p = *SaveManager::instance;
        p.ColorAutoR[at] = 0.8f, p.ColorAutoG[at] = 0.1f, p.ColorAutoB[at] = 0.1f;
        p.MetalicaAuto[at] = 0.7f;
        p.ColorSalonR[at] = 0.3f, p.ColorSalonG[at] = 0.3f, p.ColorSalonB[at] = 0.2f;
        p.Tonirovka[at] = 0.6f;
        p.PosPodveska[at] = -0.1f;
        p.StickerAutoHood[at] = 3;
        p.StickerAutoGlass[at] = 9;
        p.iWheelAuto[at] = kWheel;
        p.ColorDiskR[at] = 0.9f, p.ColorDiskG[at] = 0.8f, p.ColorDiskB[at] = 0.1f;
        p.numbers[at] = "В123ОР177";
        p.FlashLights = {true, false, true, true, false, true};
        world.Frame();
    }

    void Apply() {
        selectCar->UpdateCar();
        plates[at]->ShowPlate();
        kits->ShowFittedKits();
    }

    // The values Apply leaves on the car, read back from the scene.
    PlainLook Values() const {
        PlainLook v;
        const content::CarParts& car = cars[at];
        const content::CarAssets& a = *car.assets;
        v.body = car.body->transform().localPosition();
        v.glass = a.ColorClassMat->color();
        v.paint = a.ColorAutoMat->color();
        v.gloss = a.ColorAutoMat->GetFloat("_Glossiness");
        v.interior = a.ColorSalonMat->color();
        v.rim = content::CarLibrary::Current().ColorDisk()[kWheel]->color();
        if (car.HoodMeshRend) v.hood = car.HoodMeshRend->sharedMaterials;
        if (car.GlassMeshRend) v.window = car.GlassMeshRend->sharedMaterials;
        for (const WheelChange::Wheels* table :
             {&wheels->RL, &wheels->RR, &wheels->FL, &wheels->FR, &wheels->RR2, &wheels->RL2})
            for (const Ref<SceneObject>& w : *table)
                v.wheelShown.push_back(w && w->activeSelf());
        for (const Ref<SceneObject>& w : car.wheels)
            v.wheelShown.push_back(w && w->activeSelf());
        const WheelChange::Wheels* fitted[6] = {&wheels->FL, &wheels->FR,  &wheels->RL,
                                                &wheels->RR, &wheels->RL2, &wheels->RR2};
        for (int c = 0; c < 6 && car.wheels[c]; ++c) {
            const Transform& t = (*fitted[c])[kWheel]->transform();
            v.fitted[c] = {t.position(), t.rotation(), t.localScale(), t.parent()};
        }
        for (int side = 0; side < 2; ++side) {
            const engine::MeshRenderer& plate = *plates[at]->matMesh[side];
            v.plate[side] = plate.sharedMaterials;
            v.plateShown[side] = plate.sceneObject().activeSelf();
        }
        for (int k = 0; k < kKits; ++k)
            v.kitShown[k] = kits->FlashLights[k]->activeSelf();
        return v;
    }

private:
    void Build() {
        content::CarLibrary& library = content::CarLibrary::Current();
        auto profileObject = engine::CreateObject("Profile");
        auto ui = engine::CreateObject("Start");
        ui->SetActive(false);
        auto reward = engine::CreateObject("Reward");
        reward->SetActive(false);
        auto profile = profileObject->AddComponent<SaveManager>();
        profile->Start = ui;
        profile->reward = reward;

        auto catalogue = engine::CreateObject("Catalogue")->AddComponent<DataAsset>();
        DataAsset& d = *catalogue;
        d.ButtonDownload = engine::CreateObject("Download", &ui->transform());
        d.ButtonPlay = engine::CreateObject("Play", &ui->transform());
        d.DownloadText = engine::CreateObject("Downloading", &ui->transform());
        kits = engine::CreateObject("Kits")->AddComponent<FlashLightTuning>();
        for (int k = 0; k < content::CarLibrary::kCarCount; ++k) {
            content::CarParts car = library.BuildCar(k, nullptr, {.active = false});
            const content::CarAssets& a = *car.assets;
            // The plates on their holders, drawn by the car.
            plates.push_back(car.root->AddComponent<SelectNumber>());
            for (auto [side, holder, place] :
                 {std::tuple{content::PlateSide::Front, car.plateFront, a.details.plateFront},
                  std::tuple{content::PlateSide::Back, car.plateBack, a.details.plateBack}}) {
                content::PlateParts plate = content::BuildLicencePlate(side, &holder->transform());
                plate.object->transform().SetLocalPosition(place);
                plate.object->AddComponent<NumberDead>();
                plates.back()->matMesh.push_back(plate.renderer);
            }
            if (k < kKits)
                kits->FlashLights.push_back(content::BuildLightKit(&car.body->transform()).root);

            d.cars.push_back(car.root);
            d.priceCar.push_back(a.price);
            d.AutoImage.push_back(nullptr);
            d.AssetURL.emplace_back();
            d.AssetNameAuto.emplace_back();
            d.AssetPostion.push_back({0, 0, 0});
            d.MaxMinPosPodveska.push_back(a.MaxMinPosPodveska);
            d.ColorAutoMat.push_back(a.ColorAutoMat);
            d.ColorAutoMat2.push_back(a.ColorAutoMat2);
            d.ColorClassMat.push_back(a.ColorClassMat);
            d.ColorSalonMat.push_back(a.ColorSalonMat);
            d.numberMatStickHood.push_back(car.numberMatStickHood);
            d.numberMatStickGlass.push_back(car.numberMatStickGlass);
            d.HoodMeshRend.push_back(car.HoodMeshRend);
            d.GlassMeshRend.push_back(car.GlassMeshRend);
            d.isSticker.push_back(a.isSticker);
            d.isFlag.push_back(a.isFlag);
            d.moreWheels.push_back(a.moreWheels);
            cars.push_back(car);
        }
        kits->butAdd = engine::CreateObject("Fit kit", &ui->transform());
        kits->butDel = engine::CreateObject("Remove kit", &ui->transform());

        auto sticker = engine::CreateObject("Sticker panel")->AddComponent<TunSticker>();
        sticker->Stick = library.Stickers();
        sticker->Stcikers = library.Flags();

        WheelChange& w = *(wheels = engine::CreateObject("Wheels")->AddComponent<WheelChange>());
        auto store = engine::CreateObject("Wheel store");
        w.lenCustomWheel = content::CarLibrary::lenCustomWheel;
        for (WheelChange::Wheels* table : {&w.FL, &w.FR, &w.RL, &w.RR, &w.RL2, &w.RR2}) {
            table->push_back(nullptr);
            for (int j = 1; j <= w.lenCustomWheel; ++j) {
                auto rim = library.BuildCustomWheel(j, &store->transform());
                rim->SetActive(false);
                table->push_back(rim);
            }
        }
        for (const content::CarParts& car : cars) {
            w.stockFL.push_back(car.stockFL());
            w.stockFR.push_back(car.stockFR());
            w.stockRL.push_back(car.stockRL());
            w.stockRR.push_back(car.stockRR());
            w.stockRL2.push_back(car.stockRL2());
            w.stockRR2.push_back(car.stockRR2());
            w.StockColorDisk.push_back(car.assets->StockColorDisk);
        }
        w.ColorDisk = library.ColorDisk();
        w.ButBuy = engine::CreateObject("Buy wheels", &ui->transform());
        w.TunPan = engine::CreateObject("Tuning panel", &ui->transform());
        w.tunPodveskaPan = engine::CreateObject("Wheel panel", &ui->transform());
        w.priceText =
            engine::CreateObject("Wheel price", &ui->transform())->AddComponent<engine::Text>();
        w.colorPicker = engine::CreateObject("Rim colour", &ui->transform())
                            ->AddComponent<engine::ColorPicker>();
        w.main = engine::CreateObject("Main camera")->AddComponent<engine::Camera>();
        w.disk = engine::CreateObject("Wheel camera")->AddComponent<engine::Camera>();

        auto money = engine::CreateObject("Money", &ui->transform())->AddComponent<engine::Text>();
        auto publish = engine::CreateObject("Load data")->AddComponent<LoadDataStatic>();
        publish->Znaki = content::PlateGlyphs::Shared().Znaki();
        publish->dt = catalogue;
        publish->textMoney = money;

        auto controller = engine::CreateObject("Garage")->AddComponent<SelectCar>();
        SelectCar& s = *(selectCar = controller);
        s.Buy = engine::CreateObject("Buy", &ui->transform());
        s.Select = engine::CreateObject("Select", &ui->transform());
        s.Tuning = engine::CreateObject("Tuning", &ui->transform());
        s.Data = catalogue;
        s.wheelChange = wheels;
        s.tunSticker = sticker;
        s.textMoney = money;
        s.textPriceCar =
            engine::CreateObject("Price", &ui->transform())->AddComponent<engine::Text>();
        s.AutoDemo =
            engine::CreateObject("Picture", &ui->transform())->AddComponent<engine::Image>();
    }

    int at;
    std::vector<content::CarParts> cars;
    std::vector<Ref<SelectNumber>> plates;  // by car index
    Ref<FlashLightTuning> kits;
    Ref<WheelChange> wheels;
    Ref<SelectCar> selectCar;
};

void WritePlain(const PlainLook& from, PlainLook& to) {
    to.body = from.body;
    to.glass = from.glass;
    to.hood = from.hood;
    to.window = from.window;
    to.paint = from.paint;
    to.gloss = from.gloss;
    to.interior = from.interior;
    to.wheelShown = from.wheelShown;
    to.fitted = from.fitted;
    to.rim = from.rim;
    to.plate = from.plate;
    to.plateShown = from.plateShown;
    to.kitShown = from.kitShown;
}

// Each turn re-applies the look, or writes the plain values, this often, so that reading the
// clock stays small beside a pass of some 100 ns.
constexpr int kPassesPerTurn = 16;

void BM_ReapplyStoredLook(benchmark::State& state) {
    Garage garage(static_cast<int>(state.range(0)));
    garage.Apply();
    const PlainLook values = garage.Values();
    PlainLook out;
    double look = 0, plain = 0;
    long round = 0;
    for (auto _ : state)
        bench::InTurns(
            round++,
            [&] {
                for (int i = 0; i < kPassesPerTurn; ++i)
                    garage.Apply();
            },
            look,
            [&] {
                for (int i = 0; i < kPassesPerTurn; ++i) {
                    WritePlain(values, out);
                    benchmark::DoNotOptimize(&out);
                    benchmark::ClobberMemory();
                }
            },
            plain);
    const double passes = double(state.iterations()) * kPassesPerTurn;
    state.counters["ns_per_look"] = look / passes * 1e9;
    state.counters["plain_ns"] = plain / passes * 1e9;
    state.counters["x_plain"] = look / plain;  // target: at most 20
}

}  // namespace

// Car 3: two axles, a bonnet sticker, a window flag and a light kit; car 11: the three-axle
// truck, six wheels to fit, neither sticker nor flag.
BENCHMARK(BM_ReapplyStoredLook)->Arg(3)->Arg(11);
