// crumple: the game. Runs the registered scenes from the garage (build index 0), in a
// window or headless, and hosts the command-line tools.
#include <atomic>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>

#include "app/BundleTool.h"
#include "app/ProfileTool.h"
#include "app/ScriptRunner.h"
#include "content/Scenes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/net/BundleLocation.h"
#include "platform/services/EngineServices.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Prefs.h"

namespace {

constexpr const char* kUsage =
    "usage: crumple [--data-dir DIR] [--bundle-url URL] [--headless] [--frames N]\n"
    "       crumple [--data-dir DIR] [--headless] --script FILE\n"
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
    "  --headless      run without a window\n"
    "  --frames N      run N frames, then exit\n"
    "  --script FILE   play the game from a script, in frames of 1/60 s of a clock of its\n"
    "                  own; exit 0 when every expectation is met, 1 at the first failed\n"
    "                  one, 2 for a script error (each with its line and what was found)\n"
    "  --help          this text\n"
    "\n"
    "A script holds one command a line; lines starting with # are comments. PATH names a\n"
    "scene object by the names from its root object down, joined by / (Canvas/Garage/Buy);\n"
    "names may hold spaces, and of two siblings with one name the first is taken. A PATH\n"
    "or TEXT in double quotes may hold anything (\\\" \\\\ \\n \\t inside); a PATH followed\n"
    "by TEXT must be quoted when it holds spaces. Commands:\n";

std::atomic<bool> quit{false};

void OnSignal(int) {
    quit = true;
}

bool ParseFrames(const char* text, long& out) {
    const char* end = text + std::strlen(text);
    auto [p, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && p == end && out >= 0;
}

}  // namespace

int main(int argc, char** argv) {
    bool headless = false;
    long frames = -1;
    const char* script = nullptr;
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
        } else if (arg == "--headless") {
            headless = true;
        } else if (arg == "--frames" && i + 1 < argc) {
            if (!ParseFrames(argv[++i], frames)) {
                std::fprintf(stderr, "crumple: --frames takes a whole number, not '%s'\n", argv[i]);
                return 2;
            }
        } else if (arg == "--script" && i + 1 < argc) {
            script = argv[++i];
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

    if (!headless) {
        // No window backend is built yet: the game runs headless.
        engine::Log("no window backend in this build; running headless");
    }
    // A script runs on a clock of its own, so that its runs come out the same every time.
    auto scriptClock = std::make_shared<engine::ManualClock>();
    engine::Engine engine(script ? std::shared_ptr<engine::Clock>(scriptClock)
                                 : std::make_shared<engine::SteadyClock>());
    engine::AddEngineServices(engine);
    engine::Prefs::Open(engine::DataFolder::Path());
    content::RegisterScenes();
    engine.LoadSceneNow(0);
    if (script) return ScriptRunner(engine, *scriptClock, std::cout, std::cerr).RunFile(script);

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    using clock = std::chrono::steady_clock;
    constexpr double kFrame = 1.0 / 60.0;
    auto last = clock::now();
    for (long n = 0; !quit && (frames < 0 || n < frames); ++n) {
        if (frames >= 0) {
            engine.Tick(kFrame);  // a fixed-length run: as fast as it goes
            continue;
        }
        const auto now = clock::now();
        engine.Tick(std::chrono::duration<double>(now - last).count());
        last = now;
        std::this_thread::sleep_until(now + std::chrono::duration<double>(kFrame));
    }
    return 0;
}
