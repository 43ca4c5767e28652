// From the start of the game to its first garage frame. BM_ProcessToFirstFrame runs the
// game itself (crumple --headless --frames 1, on a data folder holding a save file, with the
// daily reward's time server pointed where nothing answers) against starting the same
// program for its --help only; target: under 0.3 s. BM_StartupSteps does the same start in
// this process and says how long each step takes: the engine, the car assets (the twelve
// cars, rims, stickers, flags, plate characters and pictures), the scene build, the profile
// load within it, and the first frame.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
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

void BM_StartupSteps(benchmark::State& state) {
    const DataFolder data;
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
