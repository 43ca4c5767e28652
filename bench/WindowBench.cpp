// The game in a 1280 x 720 window on this machine's renderer (under Xvfb: Mesa's software
// rasteriser), without vsync, against the empty window: frames a second of the game's own
// garage (a new player's, the car on its stage with its contact shadow and the garage UI), of
// a driving level (the level host with the player's car and two more deformable cars driving
// among a hundred crates, its chase camera and driving controls) and of the heaviest level of
// the level list, with the draw calls, the wall time of each phase of the frame (ms_<phase>)
// and the CPU time of a frame split into the engine, the game logic and the drawing; and the
// cost of sending a dented body's mesh to the GPU against sending the whole mesh; and the
// garage with its stage's mirror against the same garage without it; and the gun mode's
// heaviest arena mid-fight. Targets at the default quality: 90 fps in the garage, 60 in the
// levels and the arena (target_fps beside fps).
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/BuildIndex.h"
#include "content/Scenes.h"
#include "content/cars/CarLibrary.h"
#include "content/gunmode/Arenas.h"
#include "gunmode/Level.h"
#include "gunmode/PlayerCar.h"
#include "gunmode/Robot.h"
#include "gunmode/StaticVarGun.h"
#include "platform/core/Engine.h"
#include "platform/core/Objects.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/MeshFilter.h"
#include "platform/graphics/QualitySettings.h"
#include "platform/graphics/Renderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/EngineServices.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Prefs.h"
#include "platform/window/GpuMeshes.h"
#include "platform/window/WindowHost.h"
#include "shell/Reflection.h"

namespace {

using namespace engine;

// CPU seconds of every thread of the process (the renderer's own threads too).
double ProcessCpu() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           1e-6 * double(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A car-like rounded body of rings x segments vertices (30,000 at 120 x 250).
std::shared_ptr<Mesh> Body(int rings = 120, int segments = 250) {
    std::vector<Vector3> v;
    std::vector<Vector2> uv;
    auto shaped = [](float c, float p) { return std::copysign(std::pow(std::fabs(c), p), c); };
    for (int r = 0; r < rings; ++r) {
        const float theta = 3.14159265f * (float(r) + 0.5f) / float(rings);
        for (int s = 0; s < segments; ++s) {
            const float phi = 6.2831853f * float(s) / float(segments);
            v.emplace_back(1.0f * shaped(std::sin(theta) * std::cos(phi), 0.35f),
                           0.6f * shaped(std::cos(theta), 0.6f) + 0.75f,
                           2.2f * shaped(std::sin(theta) * std::sin(phi), 0.35f));
            uv.emplace_back(float(s) / float(segments), float(r) / float(rings));
        }
    }
    std::vector<int> idx;
    for (int r = 0; r + 1 < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const int a = r * segments + s, b = r * segments + (s + 1) % segments;
            idx.insert(idx.end(), {a, b, b + segments, a, b + segments, a + segments});
        }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::move(v));
    mesh->SetUVs(std::move(uv));
    mesh->SetTriangles(std::move(idx));
    mesh->RecalculateNormals();
    return mesh;
}

std::shared_ptr<Mesh> Box() {
    static std::shared_ptr<Mesh> box = [] {
        std::vector<Vector3> v, n;
        std::vector<int> idx;
        const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        for (int a = 0; a < 3; ++a)
            for (float s : {1.0f, -1.0f}) {
                const Vector3 normal = axes[a] * s, u = axes[(a + 1) % 3];
                Vector3 w = glm::cross(normal, u);
                const int base = int(v.size());
                for (auto [x, y] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
                    v.push_back((normal + u * float(x) + w * float(y)) * 0.5f);
                    n.push_back(normal);
                }
                const bool outwards =
                    glm::dot(glm::cross(v[base + 1] - v[base], v[base + 2] - v[base]), normal) > 0;
                if (outwards)
                    idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
                else
                    idx.insert(idx.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
            }
        auto mesh = std::make_shared<Mesh>();
        mesh->SetVertices(v);
        mesh->SetNormals(n);
        mesh->SetTriangles(idx);
        return mesh;
    }();
    return box;
}

std::shared_ptr<Material> Paint(const Color& c, float gloss = 0) {
    auto m = std::make_shared<Material>();
    m->SetColor(c);
    m->SetFloat("_Glossiness", gloss);
    return m;
}

Ref<SceneObject> Shape(const std::string& name, std::shared_ptr<Mesh> mesh,
                       std::shared_ptr<Material> material, Transform* parent = nullptr) {
    auto o = CreateObject(name, parent);
    o->AddComponent<MeshFilter>()->sharedMesh = std::move(mesh);
    o->AddComponent<MeshRenderer>()->sharedMaterials = {std::move(material)};
    return o;
}

// Brackets the behaviours' passes: made first, its calls open each pass; made last, close it.
struct Bracket : Behaviour {
    static inline double opened = 0, spent = 0;
    bool closes = false;
    void Mark() {
        if (closes)
            spent += Now() - opened;
        else
            opened = Now();
    }
    void Update() override { Mark(); }
    void FixedUpdate() override { Mark(); }
    void LateUpdate() override { Mark(); }
};

// Wall time of each phase of a frame: a hook attached last to every phase stamps its end,
// and a phase lasts from the end of the one before it (the frame's start for the first).
// A frame without a fixed step gives that phase nothing.
struct PhaseClock {
    double frameStart = 0, last = 0;
    std::array<double, kPhaseCount> spent{};
    void Attach(Engine& engine) {
        for (int k = 0; k < kPhaseCount; ++k)
            engine.Attach(Phase(k), "phase clock", [this, k] {
                const double now = Now();
                spent[k] += now - last;
                last = now;
            });
    }
    void BeginFrame() { last = frameStart = Now(); }
};

struct Window {
    Engine engine;
    std::unique_ptr<WindowHost> host;
    PhaseClock phases;
    Window() {
        AddEngineServices(engine);
        WindowOptions o;
        o.vsync = false;
        o.hidden = true;
        std::string error;
        host = WindowHost::Open(engine, o, error);
        if (!host) throw std::runtime_error(error);
        phases.Attach(engine);
        auto opens = CreateObject("Logic begins");
        opens->AddComponent<Bracket>();
        KeepAcrossLoads(opens);  // first in every pass, whatever scene comes
    }
    void Close() { CreateObject("Logic ends")->AddComponent<Bracket>()->closes = true; }
};

// The game's own scenes on a new player's profile, in a data folder of its own; the daily
// reward's date server is one that answers at once with nothing.
struct Game : Window {
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("crumple-window-bench-" + std::to_string(getpid()));
    explicit Game(int buildIndex) {
        std::filesystem::create_directories(folder);
        DataFolder::SetPath(folder);
        Prefs::Open(folder);
        setenv("CRUMPLE_TIME_SERVER", "http://127.0.0.1:1/", 1);
        content::RegisterScenes();
        engine.LoadSceneNow(content::BuildIndex::Garage);  // the profile comes up in the garage
        if (buildIndex != content::BuildIndex::Garage) engine.LoadSceneNow(buildIndex);
    }
    ~Game() {
        Prefs::Close();
        DataFolder::ClearPath();
        std::filesystem::remove_all(folder);
    }
};

void Measure(benchmark::State& state, Window& w) {
    for (int i = 0; i < 30; ++i)
        w.engine.Tick(1.0 / 60);  // warm: caches, partitions
    double ticks = 0, drawing = 0;
    Bracket::spent = 0;
    int64_t frames = 0, calls = 0;
    const double cpu = ProcessCpu();
    w.phases.spent.fill(0);
    for (auto _ : state) {
        w.phases.BeginFrame();
        const double start = Now();
        w.engine.Tick(1.0 / 60);
        ticks += Now() - start;
        const auto& s = w.host->stats();
        drawing += s.drawSeconds + s.presentSeconds;
        calls += s.drawCalls;
        ++frames;
    }
    const double n = double(frames);
    state.counters["fps"] = n / ticks;
    state.counters["cpu_all_threads_ms"] = 1e3 * (ProcessCpu() - cpu) / n;
    state.counters["draw_calls"] = double(calls) / n;
    state.counters["logic_ms"] = 1e3 * Bracket::spent / n;
    state.counters["drawing_ms"] = 1e3 * drawing / n;
    state.counters["engine_ms"] = 1e3 * (ticks - drawing - Bracket::spent) / n;
    state.counters["quality"] = QualitySettings::GetQualityLevel();
    double phased = 0;
    for (int k = 0; k < kPhaseCount; ++k) {
        std::string name = std::string("ms_") + PhaseName(Phase(k));
        std::replace(name.begin(), name.end(), ' ', '_');
        state.counters[name] = 1e3 * w.phases.spent[k] / n;
        phased += w.phases.spent[k];
    }
    // What the frame spends after its last phase's hooks have run.
    state.counters["ms_after_phases"] = 1e3 * (ticks - phased) / n;
}

// The baseline: a window with one camera and nothing to draw but the sky.
void BM_EmptyWindow(benchmark::State& state) {
    Window w;
    QualitySettings::SetQualityLevel(int(state.range(0)));
    CreateObject("Main Camera")->AddComponent<Camera>();
    w.Close();
    Measure(state, w);
}
BENCHMARK(BM_EmptyWindow)
    ->Arg(QualitySettings::kDefaultLevel)
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

void BM_Garage(benchmark::State& state) {
    Game game(content::BuildIndex::Garage);
    QualitySettings::SetQualityLevel(int(state.range(0)));
    game.Close();
    Measure(state, game);
}
BENCHMARK(BM_Garage)
    ->Arg(QualitySettings::kDefaultLevel)
    ->Arg(3)
    ->Arg(5)
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

// The garage at the default quality with its stage's mirror (1) against the same frame with
// the mirror switched off (0): the mirror costs one more render of the scene a frame.
void BM_GarageMirror(benchmark::State& state) {
    Game game(content::BuildIndex::Garage);
    QualitySettings::SetQualityLevel(QualitySettings::kDefaultLevel);
    if (state.range(0) == 0)
        SceneObject::Find("Podium Top")->GetComponent<Reflection>()->SetEnabled(false);
    game.Close();
    Measure(state, game);
}
BENCHMARK(BM_GarageMirror)->Arg(0)->Arg(1)->Iterations(300)->Unit(benchmark::kMillisecond);

void BM_Level(benchmark::State& state) {
    Game game(content::BuildIndex::LevelHost);
    QualitySettings::SetQualityLevel(int(state.range(0)));
    game.engine.Tick(1.0 / 60);  // the level's set-up builds the player's car
    // Two more of the game's cars beside it; all three drive circles on the pedals.
    std::vector<Ref<VehicleController>> drivers = {
        SceneObject::FindWithTag("Player")->GetComponent<VehicleController>()};
    auto& cars = content::CarLibrary::Current();
    for (int k : {3, 9}) {
        const Vector3 spawn = drivers.front()->transform().position() + Vector3{k * 1.5f, 0, 8};
        drivers.push_back(cars.BuildCar(k, nullptr, {.driving = true, .position = spawn}).vehicle);
    }
    for (auto& d : drivers) {
        d->SetThrottleHeld(true);
        d->SetLeftHeld(true);
    }
    auto crate = Paint({0.6f, 0.45f, 0.25f, 1});
    const Vector3 centre = drivers.front()->transform().position();
    for (int i = 0; i < 100; ++i) {
        auto box = Shape("Crate", Box(), crate);
        const float a = float(i) * 0.7f, r = 8 + float(i % 10) * 2.5f;
        box->transform().SetPosition(centre + Vector3{r * std::cos(a), 0.5f, r * std::sin(a)});
        box->AddComponent<BoxCollider>();
        box->AddComponent<Rigidbody>();
    }
    game.Close();
    Measure(state, game);
}
BENCHMARK(BM_Level)
    ->Arg(QualitySettings::kDefaultLevel)
    ->Arg(3)
    ->Arg(5)
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

// The level list's heaviest level, the one with the most bodies: the push-off platform, with
// the player's car, the standing enemy car and those of the three that may come which the
// engine's first seed brings (two), each a whole deformable car. The player pushes on the gas.
void BM_HeaviestListedLevel(benchmark::State& state) {
    Game game(content::BuildIndex::FirstLevel + 4);
    QualitySettings::SetQualityLevel(int(state.range(0)));
    game.engine.Tick(1.0 / 60);  // the level's set-up builds the player's car
    SceneObject::FindWithTag("Player")->GetComponent<VehicleController>()->SetThrottleHeld(true);
    state.counters["enemy_cars"] = double(SceneObject::FindAllWithTag("Enemy").size());
    game.Close();
    Measure(state, game);
}
BENCHMARK(BM_HeaviestListedLevel)
    ->Arg(QualitySettings::kDefaultLevel)
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

// The gun mode's last arena, the one with the most robots, as the gun garage's chooser starts
// it with a new player's car and starter gun, at its last and largest wave: the waves before
// it killed as they come, the last a second after it came, walking at the car and firing at
// it, the wave before still falling apart. The car lives through the measurement.
void BM_HeaviestArena(benchmark::State& state) {
    Game game(content::BuildIndex::GunGarage);
    const int arena = content::Arenas::kCount - 1;
    StaticVarGun::selectLvl = arena;
    game.engine.LoadSceneNow(content::BuildIndex::GunLevel);
    QualitySettings::SetQualityLevel(int(state.range(0)));
    game.engine.Tick(1.0 / 60);  // the set-up builds the car and the arena
    StaticVarGun::PlayerScript->hp = 1e9f;
    const int lastWave = content::Arenas::Waves(arena).back().x;
    const auto alive = [] {
        std::vector<Ref<Robot>> robots;
        for (const auto& o : SceneObject::FindAllWithTag("Robot"))
            if (auto r = o->GetComponent<Robot>(); r && !r->dead) robots.push_back(r);
        return robots;
    };
    for (int guard = 0; guard < 20 && StaticVarGun::lvl->iLvl < lastWave; ++guard) {
        for (int i = 0; i < 30; ++i)
            game.engine.Tick(1.0 / 60);
        for (const auto& r : alive())
            r->damage(r->hp);
    }
    for (int i = 0; i < 60; ++i)
        game.engine.Tick(1.0 / 60);
    state.counters["wave"] = StaticVarGun::lvl->iLvl;
    state.counters["robots"] = double(alive().size());
    state.counters["target_fps"] = 60;
    game.Close();
    Measure(state, game);
}
BENCHMARK(BM_HeaviestArena)
    ->Arg(QualitySettings::kDefaultLevel)
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

// A dent sends the body's positions and normals again; a new mesh sends everything.
void BM_DentUpload(benchmark::State& state) {
    Window w;
    GpuMeshes meshes;
    auto mesh = Body();
    meshes.Get(mesh);
    const std::vector<Vector3> smooth = mesh->vertices();
    std::vector<Vector3> dented = smooth;
    for (size_t i = 0; i < dented.size(); i += 7)
        dented[i] *= 0.97f;
    bool flip = false;
    double dent = 0, full = 0;
    int64_t runs = 0;
    for (auto _ : state) {
        // The dent: the mesh rewritten as the deformer does, then refreshed on the GPU.
        mesh->SetVertices(flip ? smooth : dented);
        mesh->RecalculateNormals();
        flip = !flip;
        glFinish();
        double t = Now();
        meshes.Get(mesh);
        glFinish();
        dent += Now() - t;
        // The whole mesh as a new one.
        auto fresh = std::make_shared<Mesh>(*mesh);
        glFinish();
        t = Now();
        meshes.Get(fresh);
        glFinish();
        full += Now() - t;
        fresh.reset();
        meshes.Sweep();
        ++runs;
    }
    state.counters["dent_upload_ms"] = 1e3 * dent / double(runs);
    state.counters["full_upload_ms"] = 1e3 * full / double(runs);
    state.counters["dent_over_full"] = dent / full;
    state.counters["vertices"] = mesh->vertexCount();
}
BENCHMARK(BM_DentUpload)->Iterations(100)->Unit(benchmark::kMillisecond);

}  // namespace
