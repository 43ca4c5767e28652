// Re-applying a car's whole stored look in the garage, as every tuning panel's back control
// and every first showing of a car does: suspension, tint, sticker and flag, paint, metallic
// and interior, wheels and rim colour, the licence plates and the light kits. In the game's
// own garage scene, on its cars. Against one pass that writes the same values into plain
// variables: the ratio is what the scene objects, materials and renderers cost over the
// values themselves.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <array>
#include <vector>

#include "bench/InTurns.h"
#include "content/BuildIndex.h"
#include "content/Scenes.h"
#include "content/cars/CarLibrary.h"
#include "garage/SelectCar.h"
#include "platform/core/Scene.h"
#include "platform/graphics/Renderer.h"
#include "profile/StaticVar.h"
#include "showroom/DataAsset.h"
#include "tests/profile/ProfileTestWorld.h"
#include "tuning/FlashLightTuning.h"
#include "tuning/SelectNumber.h"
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

// The game's own garage scene, car `at` on show in a stored look that touches everything:
// the twelve cars with their plates, the roof kits of the positions that keep one, the
// workshop's wheel and sticker tables.
class Garage : public ProfileTestWorld {
public:
    explicit Garage(int position) : at(position) {
        // The daily reward asks a port where nothing answers.
        setenv("CRUMPLE_TIME_SERVER", "http://127.0.0.1:1/", 1);
        content::RegisterScenes();
        SelectCar::i = at;
        StaticVar::iNumber = at;
        world.engine().LoadSceneNow(content::BuildIndex::Garage);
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
        p.FlashLights = {true, true, false, true, true, false};
        world.Frame();

        const DataAsset& d = *DataAsset::instance;
        const Ref<SceneObject> showroom(d.cars.at(at)->transform().parent()->sceneObject());
        selectCar = showroom->GetComponent<SelectCar>();
        kits = showroom->GetComponent<FlashLightTuning>();
        wheels = selectCar->wheelChange.As<WheelChange>();
        car = d.cars.at(at);
        plates = car->GetComponent<SelectNumber>();
        assets = &content::CarLibrary::Current().Car(at);
        hood = d.HoodMeshRend.at(at);
        window = d.GlassMeshRend.at(at);
    }
    ~Garage() { unsetenv("CRUMPLE_TIME_SERVER"); }

    void Apply() {
        selectCar->UpdateCar();
        plates->ShowPlate();
        kits->ShowFittedKits();
    }

    // The values Apply leaves on the car, read back from the scene.
    PlainLook Values() const {
        PlainLook v;
        const content::CarAssets& a = *assets;
        const Transform& body = car->transform().GetChild(0);
        v.body = body.localPosition();
        v.glass = a.ColorClassMat->color();
        v.paint = a.ColorAutoMat->color();
        v.gloss = a.ColorAutoMat->GetFloat("_Glossiness");
        v.interior = a.ColorSalonMat->color();
        v.rim = content::CarLibrary::Current().ColorDisk()[kWheel]->color();
        if (hood) v.hood = hood->sharedMaterials;
        if (window) v.window = window->sharedMaterials;
        for (const WheelChange::Wheels* table :
             {&wheels->RL, &wheels->RR, &wheels->FL, &wheels->FR, &wheels->RR2, &wheels->RL2})
            for (const Ref<SceneObject>& w : *table)
                v.wheelShown.push_back(w && w->activeSelf());
        const WheelChange::Wheels* stock[6] = {&wheels->stockFL,  &wheels->stockFR,
                                               &wheels->stockRL,  &wheels->stockRR,
                                               &wheels->stockRL2, &wheels->stockRR2};
        for (const WheelChange::Wheels* table : stock) {
            const Ref<SceneObject>& w = table->at(at);
            v.wheelShown.push_back(w && w->activeSelf());
        }
        const WheelChange::Wheels* fitted[6] = {&wheels->FL, &wheels->FR,  &wheels->RL,
                                                &wheels->RR, &wheels->RL2, &wheels->RR2};
        for (int c = 0; c < 6 && stock[c]->at(at); ++c) {
            const Transform& t = (*fitted[c])[kWheel]->transform();
            v.fitted[c] = {t.position(), t.rotation(), t.localScale(), t.parent()};
        }
        for (int side = 0; side < 2; ++side) {
            const engine::MeshRenderer& plate = *plates->matMesh[side];
            v.plate[side] = plate.sharedMaterials;
            v.plateShown[side] = plate.sceneObject().activeSelf();
        }
        for (int k = 0; k < kKits; ++k)
            v.kitShown[k] = kits->FlashLights[k] && kits->FlashLights[k]->activeSelf();
        return v;
    }

private:
    int at;
    const content::CarAssets* assets = nullptr;
    Ref<SceneObject> car;
    Ref<SelectNumber> plates;
    Ref<engine::MeshRenderer> hood, window;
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

// Car 1: two axles, a bonnet sticker, a window flag and a light kit; car 11: the three-axle
// truck, six wheels to fit, neither sticker nor flag nor kit.
BENCHMARK(BM_ReapplyStoredLook)->Arg(1)->Arg(11);
