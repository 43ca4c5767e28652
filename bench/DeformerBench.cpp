// Denting a 100,000-vertex car body: one impact against one plain pass over every position
// with the same distance test, and the mesh rewrite against copying the positions.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "deformer/MeshDeformer.h"
#include "platform/services/EngineServices.h"
#include "platform/core/Engine.h"
#include "platform/core/Objects.h"
#include "platform/graphics/MeshFilter.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using Deformer = MeshDeformer::MeshDeformer;

constexpr int kRings = 250;
constexpr int kSegments = 400;  // 100,000 vertices

// A rounded box 4.4 x 1.4 x 2 m laid out ring by ring, with uvs, as a modelled body is.
std::shared_ptr<engine::Mesh> CarBody() {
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

    explicit Scene(bool threading) {
        engine::AddEngineServices(engine);
        auto body = engine::CreateObject("Body");
        body->AddComponent<engine::MeshFilter>()->sharedMesh = CarBody();
        deformer = body->AddComponent<Deformer>();
        deformer->useThreading = threading;
        engine.Tick(1.0 / 60);
        WaitForPartition();
    }
    void WaitForPartition() {
        while (deformer->chunkThread.threadCount() > 0) {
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

// The rewrite after a dent: positions, triangles and sub-meshes into the mesh, normals,
// bounds and tangents, and the partition asked for (on a worker, or at once without threads).
void BM_UpdateMesh(benchmark::State& state) {
    Scene threaded(true);
    const std::vector<Vector3> positions = threaded.deformer->currentVertices;
    std::vector<Vector3> copy;
    for (auto _ : state) {
        const double update = BestOf(
            20, [&] { threaded.WaitForPartition(); }, [&] { threaded.deformer->UpdateMesh(); });
        threaded.WaitForPartition();
        const double copying = BestOf(
            200, [&] { copy.clear(); },
            [&] {
                copy = positions;
                benchmark::ClobberMemory();
            });
        state.counters["update_us"] = update * 1e6;
        state.counters["copy_us"] = copying * 1e6;
        state.counters["update_over_copy"] = update / copying;

        // Where the rewrite's time goes: the mesh's own recalculations.
        engine::Mesh& mesh = *threaded.deformer->deformingMesh;
        state.counters["normals_us"] = 1e6 * BestOf(
                                                 5, [] {}, [&] { mesh.RecalculateNormals(); });
        state.counters["tangents_us"] = 1e6 * BestOf(
                                                  5, [] {}, [&] { mesh.RecalculateTangents(); });
    }
    threaded.WaitForPartition();
    {
        // Without threads the partition is part of the rewrite.
        Scene unthreaded(false);
        const double update = BestOf(
            5, [] {}, [&] { unthreaded.deformer->UpdateMesh(); });
        state.counters["update_unthreaded_us"] = update * 1e6;
    }
    state.counters["vertices"] = static_cast<double>(positions.size());
}
BENCHMARK(BM_UpdateMesh)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
