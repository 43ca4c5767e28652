// Finding the player's car by its tag in a scene of 10,000 objects, as a chase camera or a
// robot wave would every frame, against reading a Ref stored once. Both sides read the
// car's position (what the callers do with it) and are reported as a ratio; a second pair
// compares the bare lookup with the bare read of the stored Ref.
#include <benchmark/benchmark.h>

#include "bench/InTurns.h"
#include "platform/core/Transform.h"
#include "platform/testing/TestWorld.h"

using namespace engine;

namespace {

constexpr int kObjects = 10000;
constexpr int kReads = 1000;  // per side and round

// 10,000 objects: a tenth of them robots, the rest untagged, and the player's car last,
// where a look through the scene would find it latest.
Ref<SceneObject> FillScene(TestWorld& world) {
    for (int i = 0; i < kObjects - 1; ++i)
        world.Create("Prop")->tag = i % 10 == 0 ? "Robot" : "Untagged";
    auto car = world.Create("Car(Clone)");
    car->tag = "Player";
    car->transform().SetPosition({1, 2, 3});
    return car;
}

template <class Find, class Stored>
void Compare(benchmark::State& state, Find find, Stored stored) {
    double found = 0, read = 0;
    long round = 0;
    for (auto _ : state) {
        bench::InTurns(
            round++,
            [&] {
                for (int i = 0; i < kReads; ++i)
                    benchmark::DoNotOptimize(find());
            },
            found,
            [&] {
                for (int i = 0; i < kReads; ++i)
                    benchmark::DoNotOptimize(stored());
            },
            read);
    }
    const double reads = double(state.iterations()) * kReads;
    state.counters["find_ns"] = benchmark::Counter(found * 1e9 / reads);
    state.counters["stored_ns"] = benchmark::Counter(read * 1e9 / reads);
    state.counters["find_over_stored"] = found / read;  // target: at most 5
}

void BM_FindWithTagThenPosition(benchmark::State& state) {
    TestWorld world;
    const Ref<SceneObject> car = FillScene(world);
    Compare(
        state, [] { return SceneObject::FindWithTag("Player")->transform().position(); },
        [&car] { return car->transform().position(); });
}
BENCHMARK(BM_FindWithTagThenPosition)->Unit(benchmark::kMicrosecond);

void BM_FindWithTagAlone(benchmark::State& state) {
    TestWorld world;
    const Ref<SceneObject> car = FillScene(world);
    Compare(
        state, [] { return SceneObject::FindWithTag("Player").get(); },
        [&car] { return car.get(); });
}
BENCHMARK(BM_FindWithTagAlone)->Unit(benchmark::kMicrosecond);

}  // namespace
