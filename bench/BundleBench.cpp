// Loading a car bundle of 30,000 vertices from the bundle cache (what a second download of
// the same car does) against reading the cached file's bytes from disk. Target: at most 5x.
// And the frame in which that car arrives against a plain frame: the bundle is read on a
// worker, so the frame only makes the car's objects. Target: at most 5 ms more.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/core/Objects.h"
#include "platform/graphics/MeshFilter.h"
#include "platform/graphics/Renderer.h"
#include "platform/graphics/Texture.h"
#include "platform/net/AssetBundleDownload.h"
#include "platform/net/BundleWriter.h"
#include "platform/storage/AtomicFile.h"
#include "platform/testing/TestWorld.h"

namespace {

using Clock = std::chrono::steady_clock;
// Measures loading a car bundle from the cache against reading the same file's bytes. CarBundle
// builds the car in memory, Cache stores it once in a temporary folder, and ReadEntry and
// LoadEntry are the two pieces of work that get timed. This address and version 1 together name
// the cache entry, so storing, finding and loading must use the same pair.
constexpr const char* kUrl = "https://cars.example/bundles/Bench.glb";

// A body of 30,000 vertices (a bent grid with normals, tangents and uvs, paint and glass
// sub-meshes), four wheels sharing one mesh, and a textured glass material.
std::vector<uint8_t> CarBundle() {
    auto paint = std::make_shared<engine::Material>("Paint");
    paint->SetFloat("_Glossiness", 0.6f);
    auto glass = std::make_shared<engine::Material>("Glass");
    auto texture = std::make_shared<engine::Texture>(64, 64, "Glass");
    glass->SetMainTexture(texture);
    auto tyre = std::make_shared<engine::Material>("Tyre");

    // 200 x 150 makes the 30,000 vertices.
    const int columns = 200, rows = 150;
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector2> uv;
    std::vector<int> indices;
    for (int z = 0; z < rows; ++z)
        for (int x = 0; x < columns; ++x) {
            // Runs from 0 to about pi across a row, bending it into an arch: x goes from 1 through
            // 0 to -1, and the height from 0 up to 0.6 and back. Dividing by columns - 1 puts the
            // last column right at the end.
            const float a = x / float(columns - 1) * 3.14159f;
            vertices.push_back({std::cos(a), std::sin(a) * 0.6f, z * 0.03f});
            uv.push_back({x / float(columns - 1), z / float(rows - 1)});
        }
    // One row and one column fewer than the vertices: 149 x 199 = 29,651 quads, or 177,906
    // indices.
    for (int z = 0; z + 1 < rows; ++z)
        for (int x = 0; x + 1 < columns; ++x) {
            const int v = z * columns + x;
            // Two triangles per quad that share an edge; for v = 0 they are 0, 200, 1 and 1, 200,
            // 201.
            indices.insert(indices.end(),
                           {v, v + columns, v + 1, v + 1, v + columns, v + columns + 1});
        }
    auto body = std::make_shared<engine::Mesh>();
    body->name = "Body";
    body->SetVertices(vertices);
    body->SetUVs(uv);
    engine::SubMeshDescriptor sides, windows;
    // About five sixths of the indices, rounded down to whole triangles by the integer division:
    // 177,906 / 6 * 5 = 148,255, which becomes 148,254. The remaining 29,652 go to the windows, so
    // the two ranges meet without a gap or overlap.
    sides.indexCount = int(indices.size()) / 6 * 5 / 3 * 3;
    windows.indexStart = sides.indexCount;
    windows.indexCount = int(indices.size()) - sides.indexCount;
    body->SetIndices(indices, {sides, windows});
    body->RecalculateNormals();
    body->RecalculateTangents();

    auto wheel = std::make_shared<engine::Mesh>();
    wheel->name = "Wheel";
    // A flat square of two triangles, so nearly all the geometry is in the body.
    wheel->SetVertices({{0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 1, 1}});
    wheel->SetTriangles({0, 1, 2, 2, 1, 3});
    wheel->RecalculateNormals();

    auto root = engine::CreateTemplate("Bench");
    auto bodyObject = engine::CreateTemplate("Body", &root->transform());
    bodyObject->AddComponent<engine::MeshFilter>()->sharedMesh = body;
    bodyObject->AddComponent<engine::MeshRenderer>()->sharedMaterials = {paint, glass};
    for (int w = 0; w < 4; ++w) {
        auto object = engine::CreateTemplate("Wheel", &root->transform());
        // Odd w sits at x = 1 and even at -1; the first two are at z = 1.2 and the others at -1.2,
        // giving four different corners.
        object->transform().SetLocalPosition({w % 2 ? 1.0f : -1.0f, 0.3f, w < 2 ? 1.2f : -1.2f});
        object->AddComponent<engine::MeshFilter>()->sharedMesh = wheel;
        object->AddComponent<engine::MeshRenderer>()->sharedMaterials = {tyre};
    }
    engine::BundleWriter writer;
    writer.templates = {{"Bench", root}};
    writer.paint = paint;
    return writer.Write().value();
}

// Owns the temporary folder: the constructor fills it and the destructor deletes it with its
// contents.
struct Cache {
    std::filesystem::path folder;
    engine::BundleDownloadOptions options;
    std::filesystem::path entry;
    size_t bytes = 0;

    Cache() {
        // mkdtemp overwrites the six X's in place, so it needs a writable string of our own.
        std::string pattern = (std::filesystem::temp_directory_path() / "crumple-bench-XXXXXX");
        folder = mkdtemp(pattern.data());
        engine::TestWorld world;
        const auto bundle = CarBundle();
        bytes = bundle.size();
        const engine::BundleCache cache(folder);
        cache.Store(kUrl, 1, bundle);
        entry = cache.EntryPath(kUrl, 1);
        options.cacheFolder = folder;
        options.templates = {"Bench.prefab"};
        options.materials = {"ColorAuto"};
    }
    ~Cache() { std::filesystem::remove_all(folder); }
};

// Built on the first call and shared by all the benchmarks, so whichever asks first also pays for
// building the bundle.
const Cache& TheCache() {
    static const Cache cache;
    return cache;
}

void ReadEntry() {
    auto bytes = engine::ReadFile(TheCache().entry);
    // Keeps the compiler from dropping a read whose result is otherwise unused.
    benchmark::DoNotOptimize(bytes->data());
}

// The download from the cache, once done.
std::shared_ptr<engine::AssetBundleDownload> Loaded() {
    auto download = engine::AssetBundleDownload::Start(kUrl, 1, TheCache().options);
    while (!download->isDone())
        std::this_thread::yield();
    if (!download->fromCache() || !download->succeeded()) std::abort();
    return download;
}

void LoadEntry() {
    auto download = Loaded();
    benchmark::DoNotOptimize(download->bundle().get());
}

template <class Work>
double Seconds(Work work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_ReadCachedBytes(benchmark::State& state) {
    for (auto _ : state)
        ReadEntry();
    state.counters["bytes"] = double(TheCache().bytes);
}

void BM_LoadBundleFromCache(benchmark::State& state) {
    for (auto _ : state)
        LoadEntry();
}

// The same, and the car's template made from it, as the garage does next.
void BM_LoadBundleFromCacheAndMakeTemplate(benchmark::State& state) {
    engine::TestWorld world;
    for (auto _ : state) {
        auto bundle = Loaded()->bundle();
        benchmark::DoNotOptimize(bundle->LoadTemplate("Bench.prefab").raw());
        bundle->Unload(true);
        world.Frame();
    }
}

// The ratio (target: at most 5): loading from the cache and reading the entry's bytes take
// turns, best of each, so that a change in the machine's pace (other work, clock speed)
// reaches both alike.
void BM_LoadOverRead(benchmark::State& state) {
    for (auto _ : state) {
        // Far above any real time, so the first round replaces both.
        double read = 1e30, load = 1e30;
        for (int round = 0; round < 500; ++round) {
            // Keeping the smallest time drops rounds slowed by other work, including a first one
            // that had to build the cache.
            read = std::min(read, Seconds(ReadEntry));
            load = std::min(load, Seconds(LoadEntry));
        }
        // For example, a best read of 100 µs and a best load of 400 µs give 4, within the target.
        state.counters["load_over_read"] = load / read;
        state.counters["read_us"] = read * 1e6;
        state.counters["load_us"] = load * 1e6;
    }
}

// Frames polling the download from the cache, as the garage's routine does, until the car
// arrives in one: its template made and a copy placed. Against the fastest plain frame: the
// arrival frame and the longest frame of each of 30 arrivals, the worst and the median.
void BM_FrameACarArrivesIn(benchmark::State& state) {
    TheCache();  // written first, in a world of its own
    engine::TestWorld world;
    for (auto _ : state) {
        double plain = 1e30;
        for (int i = 0; i < 50; ++i)
            plain = std::min(plain, Seconds([&] { world.Frame(); }));
        std::vector<double> arrivals, longest;
        for (int round = 0; round < 30; ++round) {
            std::shared_ptr<engine::AssetBundleDownload> download;
            engine::Ref<engine::SceneObject> car;
            double worst = 0, arrival = 0;
            while (!car) {
                const double frame = Seconds([&] {
                    if (!download)
                        download = engine::AssetBundleDownload::Start(kUrl, 1, TheCache().options);
                    else if (download->isDone()) {
                        auto bundle = download->bundle();
                        car = engine::Instantiate(bundle->LoadTemplate("Bench.prefab"));
                        bundle->Unload(false);
                    }
                    world.Frame();
                });
                worst = std::max(worst, frame);
                if (car) arrival = frame;
                std::this_thread::sleep_for(std::chrono::milliseconds(2));  // the next frame
            }
            arrivals.push_back(arrival - plain);
            longest.push_back(worst - plain);
            engine::Destroy(car);
            world.Frame();
        }
        std::sort(arrivals.begin(), arrivals.end());
        std::sort(longest.begin(), longest.end());
        state.counters["plain_frame_ms"] = plain * 1e3;
        state.counters["arrival_extra_ms_median"] = arrivals[arrivals.size() / 2] * 1e3;
        state.counters["arrival_extra_ms_worst"] = arrivals.back() * 1e3;
        state.counters["longest_extra_ms_worst"] = longest.back() * 1e3;
    }
}

}  // namespace

BENCHMARK(BM_FrameACarArrivesIn)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadCachedBytes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadBundleFromCache)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadBundleFromCacheAndMakeTemplate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadOverRead)->Iterations(1)->Unit(benchmark::kMillisecond);
