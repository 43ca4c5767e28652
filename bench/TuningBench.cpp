// Re-applying a car's whole stored look in the garage, as every tuning panel's back control
// and every first showing of a car does: suspension, tint, sticker and flag, paint, metallic
// and interior, wheels and rim colour, the licence plate and the light kits. Against one pass
// that writes the same values into plain variables: the ratio is what the scene objects,
// materials and renderers cost over the values themselves.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <vector>

#include "tests/tuning/TuningTestWorld.h"

namespace {

using namespace tuning_test;
using Clock = std::chrono::steady_clock;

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
    std::array<bool, 6> kitShown{};
};

// The garage with car `at` on show in a stored look that touches everything.
struct Garage : TuningTestWorld {
    int at;
    static constexpr int kWheel = 4;

    explicit Garage(int car) : at(car) {
        OpenAt(at, [this](SaveManager& p) {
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
        });
    }

    void Apply() {
        garage.selectCar->UpdateCar();
        garageCars[at].plates->ShowPlate();
        shop.kits->ShowFittedKits();
    }

    // The values Apply leaves on the car, read back from the scene.
    PlainLook Values() const {
        PlainLook v;
        const FixtureCar& car = garage.cars[at];
        const CarAssets& a = assets[at];
        v.body = car.body->transform().localPosition();
        v.glass = a.glass->color();
        v.paint = a.paint->color();
        v.gloss = a.paint->GetFloat("_Glossiness");
        v.interior = a.interior->color();
        v.rim = rims[kWheel]->color();
        v.hood = car.hood->sharedMaterials;
        v.window = car.glass->sharedMaterials;
        for (const auto& wheels : garage.custom)
            for (const Ref<SceneObject>& w : wheels)
                v.wheelShown.push_back(w && w->activeSelf());
        for (const Ref<SceneObject>& w : car.wheel)
            v.wheelShown.push_back(w && w->activeSelf());
        for (int c = 0; c < wheelCount(at); ++c) {
            const Transform& t = garage.custom[kWheel][c]->transform();
            v.fitted[c] = {t.position(), t.rotation(), t.localScale(), t.parent()};
        }
        for (int side = 0; side < 2; ++side) {
            const MeshRenderer& plate = *garageCars[at].plate[side];
            v.plate[side] = plate.sharedMaterials;
            v.plateShown[side] = plate.sceneObject().activeSelf();
        }
        for (int k = 0; k < 6; ++k)
            v.kitShown[k] = garageCars[k].kit && garageCars[k].kit->activeSelf();
        return v;
    }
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

// Nanoseconds for the plain pass of a car, measured once per car and run: the best of a few
// rounds, so that a cold start does not flatter the ratio.
double PlainNs(const PlainLook& values) {
    constexpr int kRounds = 20000;
    PlainLook out;
    double best = 1e30;
    for (int round = 0; round < 5; ++round) {
        const auto start = Clock::now();
        for (int i = 0; i < kRounds; ++i) {
            WritePlain(values, out);
            benchmark::DoNotOptimize(&out);
            benchmark::ClobberMemory();
        }
        const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
        best = std::min(best, ns / kRounds);
    }
    return best;
}

void BM_ReapplyStoredLook(benchmark::State& state) {
    Garage garage(static_cast<int>(state.range(0)));
    garage.Apply();
    const PlainLook values = garage.Values();
    const double baseline = PlainNs(values);
    const auto start = Clock::now();
    for (auto _ : state)
        garage.Apply();
    const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count() /
                      static_cast<double>(state.iterations());
    state.counters["ns_per_look"] = ns;
    state.counters["plain_ns"] = baseline;
    state.counters["x_plain"] = ns / baseline;  // target: at most 20
}

void BM_PlainLookPass(benchmark::State& state) {
    Garage garage(static_cast<int>(state.range(0)));
    garage.Apply();
    const PlainLook values = garage.Values();
    PlainLook out;
    for (auto _ : state) {
        WritePlain(values, out);
        benchmark::DoNotOptimize(&out);
        benchmark::ClobberMemory();
    }
}

}  // namespace

// Car 3: four wheels and a light kit; car 11: a second rear axle, six wheels to fit.
BENCHMARK(BM_ReapplyStoredLook)->Arg(3)->Arg(11);
BENCHMARK(BM_PlainLookPass)->Arg(3)->Arg(11);
