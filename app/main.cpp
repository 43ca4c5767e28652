// crumple: the game. Runs the registered scenes from the garage (build index 0), in a
// window or headless, and hosts the command-line tools.
#include <atomic>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "app/ProfileTool.h"
#include "content/Scenes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Prefs.h"

namespace {

constexpr const char* kUsage =
    "usage: crumple [--data-dir DIR] [--headless] [--frames N]\n"
    "       crumple [--data-dir DIR] profile show [FILE]\n"
    "       crumple profile write FILE   (a profile as JSON on standard input)\n"
    "       crumple profile new FILE     (the first-start profile)\n"
    "\n"
    "  --data-dir DIR  where the save file and preferences live (default:\n"
    "                  $CRUMPLE_DATA_DIR, else $XDG_DATA_HOME/crumple)\n"
    "  --headless      run without a window\n"
    "  --frames N      run N frames, then exit\n"
    "  --help          this text\n";

std::atomic<bool> quit{false};

void OnSignal(int) { quit = true; }

bool ParseFrames(const char* text, long& out) {
    const char* end = text + std::strlen(text);
    auto [p, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && p == end && out >= 0;
}

}  // namespace

int main(int argc, char** argv) {
    bool headless = false;
    long frames = -1;
    int tool = 0;  // index of the word after "profile"
    for (int i = 1; i < argc && !tool; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "--data-dir" && i + 1 < argc) {
            engine::DataFolder::SetPath(argv[++i]);
        } else if (arg == "--headless") {
            headless = true;
        } else if (arg == "--frames" && i + 1 < argc) {
            if (!ParseFrames(argv[++i], frames)) {
                std::fprintf(stderr, "crumple: --frames takes a whole number, not '%s'\n", argv[i]);
                return 2;
            }
        } else if (arg == "profile") {
            tool = i + 1;
        } else {
            std::fprintf(stderr, "crumple: unknown argument '%s'\n%s", arg.c_str(), kUsage);
            return 2;
        }
    }
    if (tool) {
        const std::string saveFile = (engine::DataFolder::Resolve() / "playerInfo.dat").string();
        return RunProfileTool(argc - tool, argv + tool, saveFile);
    }

    if (!headless) {
        // No window backend is built yet: the game runs headless.
        engine::Log("no window backend in this build; running headless");
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    engine::Engine engine;
    engine::Prefs::Open(engine::DataFolder::Path());
    content::RegisterScenes();
    engine.LoadSceneNow(0);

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
