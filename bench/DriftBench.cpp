// Drift scoring's cost per physics step: a physics step of cars each scoring their drift,
// against the same step with a behaviour that does nothing in its place, as the engine calls
// them. The cars' bodies stand out of the world, so the physics itself costs nothing on
// either side and the ratio is what scoring a step costs over calling an empty one. Run
// while the cars drift (every step writes the counter) and while they drive straight on.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/InTurns.h"
#include "levels/DriftCheck.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "profile/BAS_StaticVar.h"
#include "tests/profile/ProfileTestWorld.h"

namespace {

using engine::Ref;
using engine::SceneObject;

// A behaviour with a physics step that does nothing.
class EmptyStep : public engine::Behaviour {
public:
    void FixedUpdate() override {}
};

constexpr int kCars = 256;         // behaviours on each side
constexpr int kStepsPerTurn = 32;  // physics steps each side runs in a turn

class DriftLevel : public ProfileTestWorld {
public:
    explicit DriftLevel(bool drifting) {
        CreateProfile();
        auto label = [&](const char* name) {
            return world.Create(name)->AddComponent<engine::Text>();
        };
        BAS_StaticVar::DriftPoints = label("Points");
        BAS_StaticVar::DriftTextX = label("X");
        BAS_StaticVar::DriftPointsTotal = label("Total");
        BAS_StaticVar::DriftMoney = label("Money");
        BAS_StaticVar::DriftText = world.Create("Message");
        BAS_StaticVar::colorDrift.assign(10, engine::Color::red());

        // One body for every car, out of the world, at 60 km/h: sideways or straight on.
        auto body = world.Create("Body");
        auto rg = body->AddComponent<engine::Rigidbody>();
        auto controller = body->AddComponent<engine::VehicleController>();
        body->SetActive(false);
        rg->SetVelocity(drifting ? engine::Vector3{16.7f, 0, 0} : engine::Vector3{0, 0, 16.7f});

        drift = world.Create("Drifting cars");
        empty = world.Create("Empty");
        for (int k = 0; k < kCars; ++k) {
            auto check = world.Create("Car", drift)->AddComponent<DriftCheck>();
            check->rg = rg;
            check->car = controller;
            world.Create("Car", empty)->AddComponent<EmptyStep>();
        }
        world.Frame(0);  // the start pass
        drift->SetActive(false);
        empty->SetActive(false);
    }

    // kStepsPerTurn physics steps with one side's behaviours active.
    void Steps(const Ref<SceneObject>& side) {
        side->SetActive(true);
        for (int k = 0; k < kStepsPerTurn; ++k)
            world.Frame(engine::Time::fixedDeltaTime);
        side->SetActive(false);
    }

    Ref<SceneObject> drift, empty;
};

void BM_DriftCheckStep(benchmark::State& state) {
    DriftLevel level(state.range(0) != 0);
    double scoring = 0, nothing = 0;
    long round = 0;
    for (auto _ : state)
        bench::InTurns(
            round++, [&] { level.Steps(level.drift); }, scoring, [&] { level.Steps(level.empty); },
            nothing);
    // The cars did what the case says: a drift shows on the counter, straight on nothing.
    if (BAS_StaticVar::DriftPoints->text.empty() == (state.range(0) != 0))
        state.SkipWithError("the cars did not score as the case says");
    const double calls = double(state.iterations()) * kStepsPerTurn * kCars;
    state.counters["ns_per_drift_step"] = scoring / calls * 1e9;
    state.counters["ns_per_empty_step"] = nothing / calls * 1e9;
    state.counters["x_empty"] = scoring / nothing;
}

}  // namespace

// 1: the cars drift; 0: they drive straight on.
BENCHMARK(BM_DriftCheckStep)->Arg(1)->Arg(0);
