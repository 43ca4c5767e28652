// Making the twelve built-in cars from their numbers (every mesh, material and texture a
// garage needs, then a driving template of each), against a plain pass that only writes the
// same vertices (positions, normals, uvs) and indices into vectors.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "content/cars/CarLibrary.h"
#include "platform/core/Engine.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// Vertices and indices of everything the cars are made of.
struct Size {
    size_t vertices = 0, indices = 0;
    void Add(const std::shared_ptr<engine::Mesh>& m) {
        if (!m) return;
        vertices += m->vertexCount();
        indices += m->triangles().size();
    }
};

Size Measure(content::CarLibrary& cars) {
    Size s;
    for (int i = 0; i < content::CarLibrary::kCarCount; ++i) {
        const content::CarAssets& a = cars.Car(i);
        for (const auto& m :
             {a.shell.body, a.shell.flagWindow, a.mirrors, a.interior.mesh, a.extra})
            s.Add(m);
    }
    for (auto style :
         {content::RimStyle::Steel, content::RimStyle::Hubcap, content::RimStyle::TruckDisc})
        s.Add(cars.WheelMesh(style));
    for (int w = 1; w <= content::CarLibrary::lenCustomWheel; ++w)
        s.Add(cars.CustomWheelMesh(w));
    return s;
}

// The plain pass: the same number of vertices and indices written into fresh vectors.
double PlainPass(const Size& s) {
    const auto start = Clock::now();
    std::vector<engine::Vector3> positions, normals;
    std::vector<engine::Vector2> uvs;
    std::vector<int> indices;
    for (size_t i = 0; i < s.vertices; ++i) {
        const float f = float(i);
        positions.emplace_back(f, f * 0.5f, -f);
        normals.emplace_back(0, 1, 0);
        uvs.emplace_back(f, 1);
    }
    for (size_t i = 0; i < s.indices; ++i)
        indices.push_back(int(i % s.vertices));
    benchmark::DoNotOptimize(positions.data());
    benchmark::DoNotOptimize(normals.data());
    benchmark::DoNotOptimize(uvs.data());
    benchmark::DoNotOptimize(indices.data());
    return Seconds(start);
}

void BM_TwelveCars(benchmark::State& state) {
    double assets = 1e30, decals = 1e30, templates = 1e30, plain = 1e30;
    Size size;
    for (auto _ : state) {
        engine::Engine engine;
        content::CarLibrary cars;
        auto start = Clock::now();
        cars.PrepareAll();
        for (int w = 1; w <= content::CarLibrary::lenCustomWheel; ++w)
            cars.CustomWheelMesh(w);
        const double made = Seconds(start);
        cars.Stickers();
        cars.Flags();
        decals = std::min(decals, Seconds(start) - made);
        assets = std::min(assets, Seconds(start));
        start = Clock::now();
        for (int i = 0; i < content::CarLibrary::kCarCount; ++i)
            cars.BuildCar(i, nullptr, {.asTemplate = true, .driving = true});
        templates = std::min(templates, Seconds(start));
        size = Measure(cars);
        plain = std::min(plain, PlainPass(size));
    }
    state.counters["assets_ms"] = assets * 1e3;
    state.counters["decals_ms"] = decals * 1e3;
    state.counters["templates_ms"] = templates * 1e3;
    state.counters["plain_pass_ms"] = plain * 1e3;
    state.counters["assets_over_plain"] = assets / plain;
    state.counters["vertices"] = double(size.vertices);
}
BENCHMARK(BM_TwelveCars)->Iterations(5)->Unit(benchmark::kMillisecond);

// One car on its own, as a scene that builds only the car it shows pays for it.
void BM_OneCar(benchmark::State& state) {
    double best = 1e30;
    for (auto _ : state) {
        engine::Engine engine;
        content::CarLibrary cars;
        const auto start = Clock::now();
        cars.Car(static_cast<int>(state.range(0)));
        best = std::min(best, Seconds(start));
    }
    state.counters["car_ms"] = best * 1e3;
}
BENCHMARK(BM_OneCar)->Arg(1)->Arg(10)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
