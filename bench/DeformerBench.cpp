// Denting a car body: one impact on a 100,000-vertex body against one plain pass over every
// position with the same distance test; the mesh rewrite after a dent against copying the
// positions; destroying a 360,000-vertex body's deformer while its collision bake runs,
// against a frame without it; and how far the dents' clock lags the real one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <thread>

#include "deformer/CoarseClock.h"
#include "deformer/MeshDeformer.h"
#include "platform/core/Engine.h"
#include "platform/core/Objects.h"
#include "platform/graphics/MeshFilter.h"
#include "platform/physics/MeshCollider.h"
#include "platform/services/EngineServices.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using Deformer = MeshDeformer::MeshDeformer;

// A rounded box 4.4 x 1.4 x 2 m laid out ring by ring, with uvs, as a modelled body is:
// 250 x 400 is 100,000 vertices.
std::shared_ptr<engine::Mesh> CarBody(int kRings = 250, int kSegments = 400) {
    auto shaped = [](float c, float power) {
        return std::copysign(std::pow(std::fabs(c), power), c);
    };
    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    for (int ring = 0; ring < kRings; ++ring) {
        const float theta = 3.14159265f * (ring + 0.5f) / kRings;
        for (int seg = 0; seg < kSegments; ++seg) {
            const float phi = 6.2831853f * seg / kSegments;
            const float r = 1 + 0.03f * std::sin(7 * phi) * std::sin(5 * theta);
            vertices.emplace_back(2.2f * r * shaped(std::sin(theta) * std::cos(phi), 0.3f),
                                  0.7f * r * shaped(std::cos(theta), 0.5f) + 0.7f,
                                  1.0f * r * shaped(std::sin(theta) * std::sin(phi), 0.3f));
            uvs.emplace_back(static_cast<float>(seg) / kSegments,
                             static_cast<float>(ring) / kRings);
        }
    }
    std::vector<int> indices;
    for (int ring = 0; ring + 1 < kRings; ++ring)
        for (int seg = 0; seg < kSegments; ++seg) {
            const int a = ring * kSegments + seg;
            const int b = ring * kSegments + (seg + 1) % kSegments;
            const int c = a + kSegments, d = b + kSegments;
            indices.insert(indices.end(), {a, c, d, a, d, b});
        }
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetUVs(std::move(uvs));
    mesh->SetTriangles(std::move(indices));
    mesh->RecalculateNormals();
    return mesh;
}

// Best of `runs` timings of `work`, seconds; `between` runs untimed before each.
template <class Between, class Work>
double BestOf(int runs, Between between, Work work) {
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        between();
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

// An engine on the real clock with one deformable body, its first partition in.
struct Scene {
    engine::Engine engine;
    engine::Ref<Deformer> deformer;

    explicit Scene(bool threading, std::shared_ptr<engine::Mesh> mesh = CarBody(),
                   bool collider = false) {
        engine::AddEngineServices(engine);
        auto body = engine::CreateObject("Body");
        body->AddComponent<engine::MeshFilter>()->sharedMesh = std::move(mesh);
        if (collider) body->AddComponent<engine::MeshCollider>();
        deformer = body->AddComponent<Deformer>();
        deformer->useThreading = threading;
        engine.Tick(1.0 / 60);
        WaitForPartition();
    }
    void WaitForPartition() {
        while (deformer->chunkThread->running() + deformer->chunkThread->waiting() > 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            deformer->Update();
        }
    }
};

// A bumper corner hit at 10 m/s (a dent of a third of a metre).
const Vector3 kContact{2.1f, 0.6f, 0.8f};
const Vector3 kVelocity{-7, 0, -7};

void BM_Impact(benchmark::State& state) {
    Scene scene(true);
    Deformer& d = *scene.deformer;
    d.deformingMesh = nullptr;  // the dent only: its mesh rewrite is measured below
    const std::vector<Vector3> undented = d.currentVertices;
    const Vector3 displacement = Deformer::RemapVector3(kVelocity, 0, d.maxCollisionVelocity, 0,
                                                        d.deformationMagnitudeScale);
    const float reach = glm::length(displacement);
    const float r = reach * 2.1f * 0.5f;

    // The same distance test, once over every position.
    int inReach = 0;
    auto fullPass = [&] {
        int n = 0;
        for (const Vector3& x : undented)
            n += glm::length(kContact - x) < reach;
        inReach = n;
        benchmark::DoNotOptimize(inReach);
    };

    for (auto _ : state) {
        const double dent = BestOf(
            50, [&] { d.currentVertices = undented; },
            [&] { d.DeformMesh(kContact, kVelocity, -1); });
        const double pass = BestOf(
            50, [] {}, fullPass);
        state.counters["dent_us"] = dent * 1e6;
        state.counters["full_pass_us"] = pass * 1e6;
        state.counters["dent_over_full_pass"] = dent / pass;
    }

    size_t examined = 0;
    for (const MeshDeformer::DeformChunk& chunk : *d.deformChunks) {
        const Vector3 lo = chunk.chunkBounds.min(), hi = chunk.chunkBounds.max();
        bool meets = true;
        for (int k = 0; k < 3; ++k)
            meets = meets && lo[k] <= kContact[k] + r && hi[k] >= kContact[k] - r;
        if (meets) examined += chunk.vertexIndexes.size();
    }
    int moved = 0;
    for (size_t i = 0; i < undented.size(); ++i)
        moved += d.currentVertices[i] != undented[i];
    state.counters["vertices"] = static_cast<double>(undented.size());
    state.counters["vertices_examined"] = static_cast<double>(examined);
    state.counters["vertices_moved"] = moved;
    state.counters["vertices_in_reach"] = inReach;
}
BENCHMARK(BM_Impact)->Iterations(1)->Unit(benchmark::kMillisecond);

// The rewrite after a dent that moved the 2,000 vertices nearest the bumper corner: positions,
// triangles and sub-meshes into the mesh, normals, bounds and tangents, and the partition
// asked for (on a worker, or at once without threads).
void BM_UpdateMesh(benchmark::State& state) {
    auto threaded = std::make_unique<Scene>(true);  // one engine at a time: it goes first
    Deformer& d = *threaded->deformer;
    const std::vector<Vector3> undented = d.currentVertices;
    std::vector<std::pair<float, int>> byDistance;
    for (size_t i = 0; i < undented.size(); ++i)
        byDistance.emplace_back(glm::length(undented[i] - kContact), static_cast<int>(i));
    std::nth_element(byDistance.begin(), byDistance.begin() + 2000, byDistance.end());
    std::vector<Vector3> dented = undented;
    const float reach = byDistance[2000].first;
    const Vector3 push = Deformer::RemapVector3(kVelocity, 0, 30, 0, 1);
    for (int k = 0; k < 2000; ++k) {
        const auto [distance, i] = byDistance[k];
        dented[i] += push * (1 - distance / reach);
    }
    d.UpdateMesh();  // the first rewrite recalculates everything once
    threaded->WaitForPartition();

    bool isDented = false;
    std::vector<Vector3> copy;
    for (auto _ : state) {
        const double update = BestOf(
            20,
            [&] {
                threaded->WaitForPartition();
                isDented = !isDented;
                d.currentVertices = isDented ? dented : undented;
            },
            [&] { d.UpdateMesh(); });
        threaded->WaitForPartition();
        const double copying = BestOf(
            200, [&] { copy.clear(); },
            [&] {
                copy = undented;
                benchmark::ClobberMemory();
            });
        state.counters["update_us"] = update * 1e6;
        state.counters["copy_us"] = copying * 1e6;
        state.counters["update_over_copy"] = update / copying;

        // Where the rewrite's time goes, step by step as UpdateMesh takes them.
        engine::Mesh& mesh = *d.deformingMesh;
        double steps[5] = {1e30, 1e30, 1e30, 1e30, 1e30};
        for (int run = 0; run < 20; ++run) {
            threaded->WaitForPartition();
            isDented = !isDented;
            d.currentVertices = isDented ? dented : undented;
            const std::function<void()> step[5] = {
                [&] { mesh.SetVertices(d.currentVertices); }, [&] { mesh.RecalculateNormals(); },
                [&] { mesh.RecalculateBounds(); }, [&] { mesh.RecalculateTangents(); },
                [&] { d.BeginChunkSetUp(); }};
            for (int i = 0; i < 5; ++i)
                steps[i] = std::min(steps[i], BestOf(
                                                  1, [] {}, step[i]));
        }
        state.counters["positions_us"] = steps[0] * 1e6;
        state.counters["normals_us"] = steps[1] * 1e6;
        state.counters["bounds_us"] = steps[2] * 1e6;
        state.counters["tangents_us"] = steps[3] * 1e6;
        state.counters["partition_request_us"] = steps[4] * 1e6;

        // What recalculating the whole mesh costs, as a mesh that is not dynamic does it.
        engine::Mesh whole(*d.deformingMesh);
        engine::Mesh plain;
        plain.SetVertices(whole.vertices());
        plain.SetUVs(whole.uv());
        plain.SetTriangles(whole.triangles());
        state.counters["whole_normals_us"] =
            1e6 * BestOf(
                      5, [] {}, [&] { plain.RecalculateNormals(); });
        state.counters["whole_tangents_us"] =
            1e6 * BestOf(
                      5, [] {}, [&] { plain.RecalculateTangents(); });
    }
    threaded.reset();
    {
        // Without threads the partition is part of the rewrite.
        Scene unthreaded(false);
        Deformer& u = *unthreaded.deformer;
        u.UpdateMesh();
        bool dentedNow = false;
        const double update = BestOf(
            5,
            [&] {
                dentedNow = !dentedNow;
                u.currentVertices = dentedNow ? dented : undented;
            },
            [&] { u.UpdateMesh(); });
        state.counters["update_unthreaded_us"] = update * 1e6;
    }
    state.counters["vertices"] = static_cast<double>(undented.size());
    state.counters["vertices_moved"] = 2000;
}
BENCHMARK(BM_UpdateMesh)->Iterations(1)->Unit(benchmark::kMillisecond);

// Destroying the deformer of a 360,000-vertex body with a collider while its collision bake
// is being built on a worker: the frame it goes in, against the frame before it.
void BM_DestroyMidBake(benchmark::State& state) {
    const auto body = CarBody(600, 600);
    for (auto _ : state) {
        double destroyFrame = 0, plainFrame = 1e30;
        for (int round = 0; round < 5; ++round) {
            Scene scene(true, body, true);
            Deformer& d = *scene.deformer;
            d.currentVertices[0] += Vector3(0, 0.01f, 0);
            d.UpdateMesh();  // a bake and a partition on workers
            auto frame = [&] {
                const auto start = std::chrono::steady_clock::now();
                scene.engine.Tick(1.0 / 60);
                const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
                return took.count();
            };
            frame();  // the bake takes its copy of the mesh and builds
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            plainFrame = std::min(plainFrame, frame());
            if (d.thread->running() != 1) state.SkipWithError("the bake was not running");
            const auto start = std::chrono::steady_clock::now();
            engine::Destroy(engine::Ref<engine::Component>(scene.deformer));
            scene.engine.Tick(1.0 / 60);
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            destroyFrame = std::max(destroyFrame, took.count());
        }
        state.counters["destroy_frame_us"] = destroyFrame * 1e6;
        state.counters["plain_frame_us"] = plainFrame * 1e6;
    }
    state.counters["vertices"] = static_cast<double>(body->vertexCount());
}
BENCHMARK(BM_DestroyMidBake)->Iterations(1)->Unit(benchmark::kMillisecond);

// The dents' clock against the engine's: what a look costs, and how far its reading lags.
void BM_CoarseClock(benchmark::State& state) {
    engine::Engine engine;
    MeshDeformer::CoarseClock reader(engine);
    for (auto _ : state) {
        constexpr int kLooks = 1'000'000;
        double sink = 0;
        const double looks = BestOf(
            5, [] {},
            [&] {
                for (int i = 0; i < kLooks; ++i)
                    sink += reader.Now();
                benchmark::DoNotOptimize(sink);
            });
        const double reads = BestOf(
            5, [] {},
            [&] {
                for (int i = 0; i < kLooks; ++i)
                    sink += engine.realtimeSinceStartup();
                benchmark::DoNotOptimize(sink);
            });
        double worst = 0, total = 0;
        int samples = 0;
        for (const double end = engine.realtimeSinceStartup() + 0.1;;) {
            const double now = engine.realtimeSinceStartup(), seen = reader.Now();
            if (now > end) break;
            worst = std::max(worst, now - seen);
            total += now - seen;
            ++samples;
        }
        state.counters["look_ns"] = looks / kLooks * 1e9;
        state.counters["clock_read_ns"] = reads / kLooks * 1e9;
        state.counters["lag_worst_us"] = worst * 1e6;
        state.counters["lag_mean_us"] = total / samples * 1e6;
    }
}
BENCHMARK(BM_CoarseClock)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
