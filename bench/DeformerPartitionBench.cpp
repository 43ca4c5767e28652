// The body mesh partition: the fast partition against the step-by-step one and against one
// plain pass over the positions.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <random>

#include "deformer/ChunkPartition.h"
#include "tests/deformer/ReferencePartition.h"

namespace {

using engine::Bounds;
using engine::Vector3;
using MeshDeformer::ChunkPartition;

// A car-body-like shell: a rounded box (superellipsoid) 4.4 x 1.4 x 2 m with dents and bumps,
// laid out ring by ring as a modelling tool would, every tenth vertex doubled on a seam.
std::vector<Vector3> CarBody(int n, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> bump(-0.02f, 0.02f);
    const int perRing = std::max(4, static_cast<int>(std::sqrt(n * 2.0 / 1.1)));
    std::vector<Vector3> vertices;
    vertices.reserve(n);
    auto shaped = [](float c, float power) {
        return std::copysign(std::pow(std::fabs(c), power), c);
    };
    for (int i = 0; static_cast<int>(vertices.size()) < n; ++i) {
        const int ring = i / perRing;
        const float theta = 3.14159265f * std::fmod(ring * 0.013f + 0.5f / perRing, 1.0f);
        const float phi = 6.2831853f * static_cast<float>(i % perRing) / perRing;
        const float sx = shaped(std::sin(theta) * std::cos(phi), 0.3f);
        const float sy = shaped(std::cos(theta), 0.5f);
        const float sz = shaped(std::sin(theta) * std::sin(phi), 0.3f);
        const float r = 1 + bump(rng) + 0.05f * std::sin(7 * phi) * std::sin(5 * theta);
        const Vector3 p(2.2f * r * sx, 0.7f * r * sy + 0.7f, 1.0f * r * sz);
        vertices.push_back(p);
        if (i % 10 == 0 && static_cast<int>(vertices.size()) < n) vertices.push_back(p);
    }
    return vertices;
}

Bounds BoundsOf(const std::vector<Vector3>& vertices) {
    Vector3 lo = vertices[0], hi = vertices[0];
    for (const Vector3& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    Bounds box;
    box.SetMinMax(lo, hi);
    return box;
}

const std::function<bool()> kNeverCancelled = [] { return false; };

struct Mesh {
    std::vector<Vector3> vertices;
    Bounds box;
};

const Mesh& MeshOf(int n) {
    static std::map<int, Mesh> meshes;
    auto it = meshes.find(n);
    if (it == meshes.end()) {
        Mesh mesh{CarBody(n, 42), {}};
        mesh.box = BoundsOf(mesh.vertices);
        it = meshes.emplace(n, std::move(mesh)).first;
    }
    return it->second;
}

size_t Fast(const Mesh& mesh, ChunkPartition& partition) {
    auto chunks = partition.Run({mesh.vertices, mesh.box, mesh.box, true, 100}, kNeverCancelled);
    return chunks->size();
}

size_t Reference(const Mesh& mesh) {
    return MeshDeformer::reference::ChunkSetUp(mesh.vertices, mesh.box, mesh.box,
                                               {true, 100, std::nullopt})
        .size();
}

// The floor: read every position once, write one index (its octant) per vertex.
void StreamingPass(const Mesh& mesh, std::vector<int>& out) {
    const Vector3 c = mesh.box.center;
    const size_t n = mesh.vertices.size();
    const Vector3* v = mesh.vertices.data();
    int* o = out.data();
    for (size_t i = 0; i < n; ++i) {
        o[i] = (v[i].x < c.x) * 4 + (v[i].y < c.y) * 2 + (v[i].z < c.z);
    }
}

void BM_FastPartition(benchmark::State& state) {
    const Mesh& mesh = MeshOf(static_cast<int>(state.range(0)));
    ChunkPartition partition;  // scratch kept from run to run
    size_t chunks = 0;
    for (auto _ : state) {
        chunks = Fast(mesh, partition);
        benchmark::ClobberMemory();
    }
    state.counters["chunks"] = static_cast<double>(chunks);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FastPartition)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// The same with a new instance each time: scratch memory set up for every run.
void BM_FastPartitionFreshScratch(benchmark::State& state) {
    const Mesh& mesh = MeshOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ChunkPartition partition;
        benchmark::DoNotOptimize(Fast(mesh, partition));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FastPartitionFreshScratch)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond);

void BM_ReferencePartition(benchmark::State& state) {
    const Mesh& mesh = MeshOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Reference(mesh));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReferencePartition)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_StreamingPass(benchmark::State& state) {
    const Mesh& mesh = MeshOf(static_cast<int>(state.range(0)));
    std::vector<int> out(mesh.vertices.size());
    for (auto _ : state) {
        StreamingPass(mesh, out);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StreamingPass)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// Seconds one call of `work` takes.
template <class Work>
double Timed(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return took.count();
}

// The ratios, all timed within this one benchmark: speed-up of the fast partition over the
// step-by-step one, and its cost in plain passes over the positions. The partition and the
// plain pass take turns, best of each, so that a change in the machine's pace (other work,
// clock speed) reaches both alike.
void BM_Ratios(benchmark::State& state) {
    const Mesh& mesh = MeshOf(static_cast<int>(state.range(0)));
    std::vector<int> out(mesh.vertices.size());
    ChunkPartition partition;
    for (auto _ : state) {
        double stream = 1e30, fast = 1e30;
        for (int round = 0; round < 40; ++round) {
            for (int i = 0; i < 5; ++i) {
                stream = std::min(stream, Timed([&] {
                                      StreamingPass(mesh, out);
                                      benchmark::ClobberMemory();
                                  }));
            }
            fast = std::min(fast, Timed([&] { benchmark::DoNotOptimize(Fast(mesh, partition)); }));
        }
        state.counters["fast_over_streaming"] = fast / stream;
        if (mesh.vertices.size() <= 100000) {
            const double reference = Timed([&] { benchmark::DoNotOptimize(Reference(mesh)); });
            state.counters["speedup_vs_reference"] = reference / fast;
        }
        state.counters["fast_us"] = fast * 1e6;
        state.counters["streaming_us"] = stream * 1e6;
    }
}
BENCHMARK(BM_Ratios)->Arg(10000)->Arg(100000)->Arg(1000000)->Iterations(1)->Unit(
    benchmark::kMillisecond);

}  // namespace
