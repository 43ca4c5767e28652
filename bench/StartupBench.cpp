// From the start of the game to its first garage frame. BM_ProcessToFirstFrame runs the
// game itself (crumple --headless --frames 1, on a data folder holding a save file, with the
// daily reward's time server pointed where nothing answers) against starting the same
// program for its --help only; target: under 0.3 s. BM_StartupSteps does the same start in
// this process and says how long each step takes: the engine, the car assets (the twelve
// cars, rims, stickers, flags, plate characters and pictures), the scene build, the profile
// load within it, and the first frame. BM_SecondStart: a second engine start in one process,
// to the first garage frame, against the process's first (the generated meshes, textures,
// glyphs, pictures and sounds are made once per process); target: at most 0.1 of it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/BuildIndex.h"
#include "content/Scenes.h"
#include "content/cars/CarLibrary.h"
#include "content/text/PlateGlyphs.h"
#include "content/ui/CarPictures.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Objects.h"
#include "platform/services/EngineServices.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Prefs.h"
#include "profile/PlayerDataCodec.h"
#include "profile/SaveManager.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// A data folder holding a saved profile, as on every start but the first.
struct DataFolder {
    fs::path path = fs::temp_directory_path() / ("crumple-bench-" + std::to_string(getpid()));
    DataFolder() {
        fs::create_directories(path);
        std::string error;
        if (!engine::WriteFileAtomic(path / "playerInfo.dat",
                                     PlayerDataCodec::Encode(FirstStartPlayerData()), &error))
            throw std::runtime_error(error);
        setenv("CRUMPLE_TIME_SERVER", "http://127.0.0.1:1/", 1);
    }
    ~DataFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// Engine starts made in this process so far: a first start is one only when none came before.
int startsInProcess = 0;

// Runs the game with these arguments and waits for it; the seconds it took.
double Run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    const auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) != 0)
        throw std::runtime_error("cannot start " + args[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    const double seconds = Seconds(start);
    posix_spawn_file_actions_destroy(&quiet);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(args[0] + " failed");
    return seconds;
}

void BM_ProcessToFirstFrame(benchmark::State& state) {
    const DataFolder data;
    double game = 0, bare = 0;
    for (auto _ : state) {
        game += Run({CRUMPLE_EXE, "--headless", "--data-dir", data.path, "--frames", "1"});
        bare += Run({CRUMPLE_EXE, "--help"});
    }
    const double n = double(state.iterations());
    state.counters["first_frame_ms"] = 1000 * game / n;
    state.counters["bare_process_ms"] = 1000 * bare / n;
    state.counters["over_bare"] = game / bare;
    state.counters["target_ms"] = 300;
}
BENCHMARK(BM_ProcessToFirstFrame)->Iterations(10)->Unit(benchmark::kMillisecond);

// One start of the game in this process, to its first garage frame: the engine with its
// services, the preferences, the scenes, the garage built and its first frame; the seconds it
// took. The engine goes afterwards, untimed.
double StartToFirstFrame(const fs::path& data) {
    ++startsInProcess;
    const auto start = Clock::now();
    auto game = std::make_unique<engine::Engine>();
    engine::AddEngineServices(*game);
    engine::Prefs::Open(data);
    content::RegisterScenes();
    game->LoadSceneNow(content::BuildIndex::Garage);
    game->Tick(1.0 / 60);
    const double seconds = Seconds(start);
    game.reset();
    engine::Prefs::Close();
    return seconds;
}

// Where BM_FirstTwoStarts writes its times for BM_SecondStart.
constexpr const char* kStartsFile = "CRUMPLE_BENCH_STARTS";

// The first two starts of this process. Only the first benchmark of its process measures a
// first start (BM_SecondStart runs it so, in a process of its own); anywhere else it says so
// and measures nothing.
void BM_FirstTwoStarts(benchmark::State& state) {
    if (startsInProcess > 0) {
        state.SkipWithError("an engine has started in this process already");
        return;
    }
    const DataFolder data;
    engine::RemoveLogSink(engine::StderrSink());
    engine::DataFolder::SetPath(data.path);
    double first = 0, second = 0;
    for (auto _ : state) {
        first = StartToFirstFrame(data.path);
        second = StartToFirstFrame(data.path);
    }
    engine::DataFolder::ClearPath();
    engine::AddLogSink(engine::StderrSink());
    state.counters["first_ms"] = 1000 * first;
    state.counters["second_ms"] = 1000 * second;
    state.counters["second_over_first"] = second / first;
    if (const char* file = std::getenv(kStartsFile)) std::ofstream(file) << first << ' ' << second;
}
BENCHMARK(BM_FirstTwoStarts)->Iterations(1)->Unit(benchmark::kMillisecond);

// BM_FirstTwoStarts, each round in a new process of this program.
void BM_SecondStart(benchmark::State& state) {
    const fs::path times =
        fs::temp_directory_path() / ("crumple-starts-" + std::to_string(getpid()));
    setenv(kStartsFile, times.c_str(), 1);
    const std::string self = fs::read_symlink("/proc/self/exe");
    double first = 0, second = 0;
    for (auto _ : state) {
        Run({self, "--benchmark_filter=^BM_FirstTwoStarts/"});
        std::ifstream in(times);
        double a = 0, b = 0;
        if (!(in >> a >> b)) throw std::runtime_error("no start times from " + self);
        first += a;
        second += b;
    }
    unsetenv(kStartsFile);
    std::error_code ec;
    fs::remove(times, ec);
    const double n = double(state.iterations());
    state.counters["first_start_ms"] = 1000 * first / n;
    state.counters["second_start_ms"] = 1000 * second / n;
    state.counters["second_over_first"] = second / first;
    state.counters["target_ratio"] = 0.1;
}
BENCHMARK(BM_SecondStart)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_StartupSteps(benchmark::State& state) {
    const DataFolder data;
    ++startsInProcess;
    engine::RemoveLogSink(engine::StderrSink());  // the game's start-up lines
    engine::DataFolder::SetPath(data.path);
    double engineTime = 0, assets = 0, scene = 0, profile = 0, frame = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        auto game = std::make_unique<engine::Engine>();
        engine::AddEngineServices(*game);
        engine::Prefs::Open(data.path);
        content::RegisterScenes();
        engineTime += Seconds(start);

        start = Clock::now();
        content::CarLibrary& cars = content::CarLibrary::Current();
        cars.PrepareAll();
        cars.Stickers();
        cars.Flags();
        cars.ColorDisk();
        content::PlateGlyphs::Shared();
        for (int k = 0; k < content::CarLibrary::kCarCount; ++k)
            content::CarPictures::Of(k);
        assets += Seconds(start);

        start = Clock::now();
        game->LoadSceneNow(content::BuildIndex::Garage);
        scene += Seconds(start);

        start = Clock::now();
        game->Tick(1.0 / 60);
        frame += Seconds(start);

        // The profile load that the scene build holds: a second profile reading the file.
        auto object = engine::CreateObject("Profile");
        object->SetActive(false);
        auto save = object->AddComponent<SaveManager>();
        save->Start = engine::CreateObject("Start");
        save->reward = engine::CreateObject("Reward");
        start = Clock::now();
        object->SetActive(true);
        profile += Seconds(start);

        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    engine::DataFolder::ClearPath();
    engine::Prefs::Close();
    engine::AddLogSink(engine::StderrSink());
    const double n = double(state.iterations());
    state.counters["engine_ms"] = 1000 * engineTime / n;
    state.counters["car_assets_ms"] = 1000 * assets / n;
    state.counters["scene_ms"] = 1000 * (scene - profile) / n;
    state.counters["profile_ms"] = 1000 * profile / n;
    state.counters["first_frame_ms"] = 1000 * frame / n;
    state.counters["total_ms"] = 1000 * (engineTime + assets + scene + frame) / n;
}
BENCHMARK(BM_StartupSteps)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
