// A camera's visible-object pass (what Camera::Render does before the window draws: find
// the renderers in view, tell their objects) over a scene of 10,000 renderers of which 100
// are in view, against a loop over just those 100 doing the same per-object work; in the
// same run, reported as a ratio. With movers, 100 renderers out of view move every frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "bench/InTurns.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/MeshFilter.h"
#include "platform/graphics/Renderer.h"
#include "platform/testing/TestWorld.h"

using namespace engine;

namespace {

constexpr int kGrid = 100;  // kGrid x kGrid boxes, 4 m apart
constexpr float kSpacing = 4;

std::shared_ptr<Mesh> Cube() {
    auto mesh = std::make_shared<Mesh>();
    std::vector<Vector3> v;
    for (int i = 0; i < 8; ++i)
        v.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
    mesh->SetVertices(v);
    mesh->SetTriangles({0, 1, 2, 1, 3, 2, 4, 6, 5, 5, 6, 7, 0, 4, 1, 1, 4, 5,
                        2, 3, 6, 3, 7, 6, 0, 2, 4, 2, 6, 4, 1, 5, 3, 3, 5, 7});
    return mesh;
}

void BM_VisibleObjectPass(benchmark::State& state) {
    const int movers = int(state.range(0));
    TestWorld world;
    auto cube = Cube();
    std::vector<Ref<SceneObject>> boxes;
    for (int i = 0; i < kGrid * kGrid; ++i) {
        auto box = world.Create("Box");
        box->transform().SetPosition({(i % kGrid - (kGrid - 1) * 0.5f) * kSpacing, 0,
                                      (i / kGrid - (kGrid - 1) * 0.5f) * kSpacing});
        box->AddComponent<MeshFilter>()->sharedMesh = cube;
        box->AddComponent<MeshRenderer>();
        boxes.push_back(box);
    }
    // Looking straight down on a 40 m square: 10 x 10 boxes.
    auto camera = world.Create("Camera")->AddComponent<Camera>();
    camera->transform().SetPosition({0, 50, 0});
    camera->transform().SetEulerAngles({90, 0, 0});
    camera->orthographic = true;
    camera->orthographicSize = 20;
    camera->SetAspect(1);
    Engine& engine = world.engine();

    camera->Render();
    const std::vector<Renderer*> visible = camera->VisibleRenderers();
    std::vector<SceneObject*> seen;
    for (Renderer* r : visible)
        seen.push_back(&r->sceneObject());

    double pass = 0, loop = 0;
    float t = 0;
    long round = 0;
    std::vector<Renderer*> drawn;
    for (auto _ : state) {
        t += 0.01f;
        for (int m = 0; m < movers; ++m)  // far corner, never in view
            boxes[m]->transform().SetPosition({-190.0f + m, std::sin(t + m), -190});
        bench::InTurns(
            round++, [&] { camera->Render(); }, pass,
            [&] {
                drawn.clear();
                for (size_t i = 0; i < seen.size(); ++i) {
                    engine.SendWillRender(*seen[i], *camera);
                    drawn.push_back(visible[i]);
                }
                benchmark::DoNotOptimize(drawn.data());
            },
            loop);
    }
    const double n = double(state.iterations());
    state.counters["renderers"] = benchmark::Counter(kGrid * kGrid);
    state.counters["in_view"] = benchmark::Counter(double(visible.size()));
    state.counters["pass_us"] = benchmark::Counter(pass * 1e6 / n);
    state.counters["loop_us"] = benchmark::Counter(loop * 1e6 / n);
    state.counters["pass_over_loop"] = pass / loop;  // reported, no target
}
BENCHMARK(BM_VisibleObjectPass)->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
