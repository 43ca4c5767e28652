// crumple: the game. Runs the registered scenes from the garage (build index 0), in a
// window or headless, and hosts the command-line tools.
#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/BundleTool.h"
#include "app/ProfileTool.h"
#include "app/ScriptRunner.h"
#include "app/SessionRecorder.h"
#include "content/BuildIndex.h"
#include "content/Scenes.h"
#include "content/levels/LevelError.h"
#include "content/levels/LevelFile.h"
#include "content/levels/LevelToPlay.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/device/Device.h"
#include "platform/net/AttributionClient.h"
#include "platform/net/BundleCache.h"
#include "platform/net/BundleLocation.h"
#include "platform/services/EngineServices.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/DataFolderLock.h"
#include "platform/storage/Prefs.h"
#include "platform/storage/Saving.h"
#include "platform/window/WindowHost.h"
#include "shell/URL.h"

namespace {

constexpr const char* kUsage =
    "usage: crumple [--data-dir DIR] [--bundle-url URL] [--headless] [--frames N]\n"
    "               [--window WxH] [--fullscreen] [--no-vsync] [--screenshot FILE.png]\n"
    "               [--scene NAME]\n"
    "       crumple [--data-dir DIR] [--headless] [--scene NAME] --script FILE\n"
    "       crumple [--data-dir DIR] [--window WxH] [--fullscreen] --record FILE.script\n"
    "       crumple [options] --level FILE   (drive a level file at once)\n"
    "       crumple [--data-dir DIR] profile show [FILE]\n"
    "       crumple profile write FILE   (a profile as JSON on standard input)\n"
    "       crumple profile new FILE     (the first-start profile)\n"
    "       crumple bundle export <car index> FILE.glb|DIR   (DIR: as <car name>.glb)\n"
    "       crumple bundle serve DIR [--port N]   (on 127.0.0.1, default port 8080)\n"
    "\n"
    "  --data-dir DIR  where the save file and preferences live (default:\n"
    "                  $CRUMPLE_DATA_DIR, else $XDG_DATA_HOME/crumple)\n"
    "  --bundle-url URL  where the catalogue's car bundles are fetched from\n"
    "                  (default: $CRUMPLE_BUNDLE_URL, else the bundles the build wrote)\n"
    "  --attribution-url URL  where install and session events go, with the player's\n"
    "                  consent (default: $CRUMPLE_ATTRIBUTION_URL, else nowhere)\n"
    "  --store-host HOST  the app store's web host of the game's store page\n"
    "                  (default: $CRUMPLE_STORE_HOST, else play.google.com)\n"
    "  --headless      run without a window (also when there is no display)\n"
    "  --window WxH    the window's size (default 1280x720); F11 toggles full screen\n"
    "  --fullscreen    start in full screen\n"
    "  --no-vsync      draw as fast as it goes (for measuring)\n"
    "  --frames N      run N frames, then exit\n"
    "  --seed N        seed the game's random numbers with N (0 to 4294967295)\n"
    "  --screenshot FILE.png  with --frames: write the last frame to FILE.png\n"
    "  --scene NAME    start in the scene NAME (default: Garage; also \"Level host\")\n"
    "  --script FILE   play the game from a script, in frames of 1/60 s of a clock of its\n"
    "                  own; exit 0 when every expectation is met, 1 at the first failed\n"
    "                  one, 2 for a script error (each with its line and what was found)\n"
    "  --record FILE.script  write what the player does (or the script, with --script)\n"
    "                  as a script that replays headless to the same end; the game runs\n"
    "                  in frames of 1/60 s, and the data folder as it was at the start is\n"
    "                  copied beside it (FILE.script.start) to replay from\n"
    "  --level FILE    start in the level of a level file (content/levels/FORMAT.md),\n"
    "                  with the car chosen in the garage; a damaged file is reported\n"
    "  --help          this text\n"
    "\n"
    "A script holds one command a line; lines starting with # are comments. PATH names a\n"
    "scene object by the names from its root object down, joined by / (Canvas/Garage/Buy);\n"
    "names may hold spaces, and of two siblings with one name the first is taken. A PATH\n"
    "or TEXT in double quotes may hold anything (\\\" \\\\ \\n \\t inside); a PATH followed\n"
    "by TEXT must be quoted when it holds spaces. Commands:\n";

// Set from the signal handler and read by the loop in main between frames, so a signal lets the
// current frame finish and main return normally, with the window and engine destroyed in order.
std::atomic<bool> quit{false};

// A handler may interrupt the program at any point, so it does no more than set the flag.
void OnSignal(int) {
    quit = true;
}

// One run of the game: an engine with its services, the scenes registered, the window
// (unless headless, or there is none to be had), the preferences read from the data folder,
// the garage loaded and, when another scene is named, that scene after it.
struct Run {
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::WindowHost> window;  // declared after the engine: it goes first

    // What writes the frame last shown to a PNG file (empty headless).
    engine::ScreenshotFunction screenshot() const {
        // An empty function stands for "no window"; calling one throws, so main checks for the
        // window before it runs a frame.
        return window ? window->screenshotFunction() : engine::ScreenshotFunction();
    }
};

// The level a run starts in (`--level FILE`), read before anything starts; none: the garage.
std::optional<content::LevelDescription> startLevel;
// The seed of the game's random numbers, when --seed gave one: every run starts from it.
std::optional<uint32_t> seed;

std::unique_ptr<Run> StartRun(std::shared_ptr<engine::Clock> clock, bool headless,
                              const engine::WindowOptions& options, const std::string& scene = "") {
    auto run = std::make_unique<Run>();
    run->engine = std::make_unique<engine::Engine>(std::move(clock));
    if (seed) engine::Random::InitState(*seed);
    engine::AddEngineServices(*run->engine);
    content::RegisterScenes();
    int first = content::BuildIndex::Garage;
    if (!scene.empty()) {
        const std::optional<int> index = engine::SceneManager::BuildIndexOf(scene);
        if (!index) {
            std::string known;
            for (const std::string& name : engine::SceneManager::SceneNames())
                known += (known.empty() ? "'" : ", '") + name + "'";
            std::fprintf(stderr, "crumple: --scene: no scene '%s'; the scenes are %s\n",
                         scene.c_str(), known.c_str());
            return nullptr;
        }
        first = *index;
    }
    // The window adds its services after the engine's own.
    if (!headless) {
        std::string why;
        run->window = engine::WindowHost::Open(*run->engine, options, why);
        if (!run->window) engine::Log(why + ": running headless");
    }
    engine::Prefs::Open(engine::DataFolder::Path());
    // The garage comes first whatever the scene: it holds the profile, which every scene
    // after it finds kept across the load.
    run->engine->LoadSceneNow(content::BuildIndex::Garage);
    if (startLevel) {
        // The garage has loaded the profile; the level host builds the level file's level.
        content::LevelToPlay::Choose(*startLevel);
        run->engine->LoadSceneNow(content::BuildIndex::LevelHost);
    } else if (first != content::BuildIndex::Garage) {
        run->engine->LoadSceneNow(first);
    }
    return run;
}

// Accepts digits that fill the whole range: "60" passes, while "60x", "+60", "-5", an empty range
// and a number too large for a long fail. A failed call may still have written to out ("60x"
// leaves 60 there), so callers must not use it after false.
bool ParseWhole(const char* begin, const char* end, long& out) {
    auto [p, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && p == end && out >= 0;
}

// Zero is accepted, and makes a run of no frames.
bool ParseFrames(const char* text, long& out) {
    return ParseWhole(text, text + std::strlen(text), out);
}

// "1280x720" into its two numbers, each 1 to 16384.
bool ParseSize(const char* text, engine::WindowOptions& options) {
    const char* end = text + std::strlen(text);
    // Splits at the first x: "1280x720" gives "1280" and "720", while "1280x720x2" fails because
    // its second part is "720x2".
    const char* x = std::find(text, end, 'x');
    long w = 0, h = 0;
    // The test for a missing x comes first, since x + 1 would otherwise point past the end of the
    // text.
    if (x == end || !ParseWhole(text, x, w) || !ParseWhole(x + 1, end, h)) return false;
    if (w < 1 || h < 1 || w > 16384 || h > 16384) return false;
    // The range check above makes the narrowing to int lossless, and a rejected size leaves the
    // options as they were.
    options.width = int(w);
    options.height = int(h);
    return true;
}

// Takes the data folder for this process. Another game holding it: one line says so, and
// this one plays without writing (the garage tells the player too), or stops when headless.
// False: stop with exit code 1.
bool TakeDataFolder(bool headless) {
    static std::optional<engine::DataFolderLock> lock;
    engine::DataFolder::Ensure();
    lock.emplace(engine::DataFolder::Resolve());
    if (lock->state() == engine::DataFolderLock::State::Held) {
        engine::BundleCache().RemoveStale();
        return true;
    }
    if (lock->state() == engine::DataFolderLock::State::Unavailable) {
        engine::Saving::Report(lock->why());  // a folder that cannot be written: nothing will be
        return true;
    }
    std::fprintf(stderr, "crumple: %s; %s\n", lock->why().c_str(),
                 headless ? "stopping" : "playing without saving");
    engine::Saving::Refuse(lock->why());
    return !headless;
}

}  // namespace

int main(int argc, char** argv) {
    bool headless = false;
    long frames = -1;
    const char* script = nullptr;
    const char* record = nullptr;
    std::string screenshotPath, scene;
    engine::WindowOptions windowOptions;
    int tool = 0;        // index of the word after "profile"
    int bundleTool = 0;  // index of the word after "bundle"
    for (int i = 1; i < argc && !tool && !bundleTool; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            std::fputs(ScriptRunner::Help().c_str(), stdout);
            return 0;
        } else if (arg == "--data-dir" && i + 1 < argc) {
            engine::DataFolder::SetPath(argv[++i]);
        } else if (arg == "--bundle-url" && i + 1 < argc) {
            engine::BundleLocation::SetBaseUrl(argv[++i]);
        } else if (arg == "--attribution-url" && i + 1 < argc) {
            engine::AttributionClient::SetEndpoint(argv[++i]);
        } else if (arg == "--store-host" && i + 1 < argc) {
            URL::SetStoreHost(argv[++i]);
        } else if (arg == "--headless") {
            headless = true;
        } else if (arg == "--window" && i + 1 < argc) {
            if (!ParseSize(argv[++i], windowOptions)) {
                std::fprintf(stderr, "crumple: --window takes a size such as 1280x720, not '%s'\n",
                             argv[i]);
                return 2;
            }
        } else if (arg == "--fullscreen") {
            windowOptions.fullscreen = true;
        } else if (arg == "--no-vsync") {
            windowOptions.vsync = false;
        } else if (arg == "--screenshot" && i + 1 < argc) {
            screenshotPath = argv[++i];
        } else if (arg == "--frames" && i + 1 < argc) {
            if (!ParseFrames(argv[++i], frames)) {
                std::fprintf(stderr, "crumple: --frames takes a whole number, not '%s'\n", argv[i]);
                return 2;
            }
        } else if (arg == "--seed" && i + 1 < argc) {
            long n = 0;
            if (!ParseFrames(argv[++i], n) || n > long(UINT32_MAX)) {
                std::fprintf(stderr,
                             "crumple: --seed takes a whole number up to 4294967295, not '%s'\n",
                             argv[i]);
                return 2;
            }
            seed = static_cast<uint32_t>(n);
        } else if (arg == "--scene" && i + 1 < argc) {
            scene = argv[++i];
            if (scene.empty()) {
                std::fputs("crumple: --scene takes the name of a scene\n", stderr);
                return 2;
            }
        } else if (arg == "--script" && i + 1 < argc) {
            script = argv[++i];
        } else if (arg == "--record" && i + 1 < argc) {
            record = argv[++i];
        } else if (arg == "--level" && i + 1 < argc) {
            try {
                startLevel = content::LevelFile::Read(argv[++i]);
            } catch (const content::LevelError& e) {
                std::fprintf(stderr, "crumple: %s\n", e.what());
                return 1;
            }
        } else if (arg == "profile") {
            tool = i + 1;
        } else if (arg == "bundle") {
            bundleTool = i + 1;
        } else {
            std::fprintf(stderr, "crumple: unknown argument '%s'\n%s", arg.c_str(), kUsage);
            return 2;
        }
    }
    if (bundleTool)
        return RunBundleTool({argv + bundleTool, argv + argc}, BuiltInCar, std::cout, std::cerr);
    if (script && frames >= 0) {
        std::fputs("crumple: --script runs as many frames as its script says; drop --frames\n",
                   stderr);
        return 2;
    }
    if (tool) {
        const std::string saveFile = (engine::DataFolder::Resolve() / "playerInfo.dat").string();
        return RunProfileTool(argc - tool, argv + tool, saveFile);
    }
    if (record && headless && !script) {
        std::fputs("crumple: --record without a window needs --script (what to record)\n", stderr);
        return 2;
    }
    if (!screenshotPath.empty() && frames < 0) {
        std::fputs("crumple: --screenshot needs --frames N (the frame to write)\n", stderr);
        return 2;
    }
    // Made before the game starts, so that it keeps the data folder as it was; declared
    // before the run, so that it outlives the engines it hooks.
    std::unique_ptr<SessionRecorder> recorder;
    if (record)
        recorder = std::make_unique<SessionRecorder>(
            record, script ? "the script " + std::string(script) + " played"
                           : std::string("a session in the window"));
    if (recorder && seed) recorder->Seeded(*seed);
    const auto saveRecording = [&recorder, record]() {
        std::string error;
        if (!recorder || recorder->Save(&error)) return true;
        std::fprintf(stderr, "crumple: %s: %s\n", record, error.c_str());
        return false;
    };
    if (!TakeDataFolder(headless)) return 1;
    if (script) {
        // A script never starts the system's browser: a link it opens is written to the log.
        engine::Device::SetUrlHandler([](const std::string& url) {
            engine::Log("Link opened: " + url);
            return true;
        });
        // A script runs on a clock of its own, so that its runs come out the same every time.
        auto clock = std::make_shared<engine::ManualClock>();
        std::unique_ptr<Run> run = StartRun(clock, headless, windowOptions, scene);
        if (!run) return 2;
        ScriptRunner runner(*run->engine, *clock, std::cout, std::cerr);
        if (recorder) {
            runner.recorder = recorder.get();
            recorder->Attach(*run->engine);
        }
        runner.screenshot = run->screenshot();
        runner.restart = [&]() -> engine::Engine& {
            run.reset();  // the old run ends before the new one starts, as with a process
            run = StartRun(clock, headless, windowOptions);
            runner.screenshot = run->screenshot();
            return *run->engine;
        };
        const int outcome = runner.RunFile(script);
        return saveRecording() ? outcome : 1;
    }
    // A recorded session runs in frames of 1/60 s on a clock of its own, as its replay will.
    auto frameClock = std::make_shared<engine::ManualClock>();
    std::unique_ptr<Run> run = StartRun(record ? std::shared_ptr<engine::Clock>(frameClock)
                                               : std::make_shared<engine::SteadyClock>(),
                                        headless, windowOptions, scene);
    if (!run) return 2;
    engine::Engine& engine = *run->engine;
    if (recorder) recorder->Attach(engine);
    std::unique_ptr<engine::WindowHost>& window = run->window;
    if (!screenshotPath.empty() && !window) {
        std::fputs("crumple: --screenshot needs a window\n", stderr);
        return 2;
    }
    const engine::ScreenshotFunction screenshot = run->screenshot();

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    using clock = std::chrono::steady_clock;
    constexpr double kFrame = 1.0 / 60.0;
    // Without a window, or when vsync was asked for and the driver would not give it, the
    // loop keeps to 60 frames a second itself.
    const bool pace = !window || (windowOptions.vsync && !window->window().vsync());
    auto last = clock::now();
    for (long n = 0; !quit && (frames < 0 || n < frames); ++n) {
        if (window && window->quitRequested()) break;
        if (frames >= 0 && !record) {
            engine.Tick(kFrame);  // a fixed-length run: as fast as it goes
            continue;
        }
        const auto now = clock::now();
        if (record) {
            frameClock->Advance(kFrame);
            engine.Tick(kFrame);
        } else {
            engine.Tick(std::chrono::duration<double>(now - last).count());
        }
        last = now;
        if (pace) std::this_thread::sleep_until(now + std::chrono::duration<double>(kFrame));
    }
    if (!saveRecording()) return 1;
    if (!screenshotPath.empty()) {
        std::string error;
        if (!screenshot(screenshotPath, error)) {
            std::fprintf(stderr, "crumple: screenshot %s: %s\n", screenshotPath.c_str(),
                         error.c_str());
            return 1;
        }
    }
    return 0;
}
