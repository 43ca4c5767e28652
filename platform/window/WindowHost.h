#pragma once
// The game in a window: the engine's drawing, input and sound go through it. Events are
// pumped at the start of every frame (the input phase, before input is sampled); the
// render phase draws every camera in depth order, then the UI, and shows the frame.
// F11 switches between the window and full screen; closing the window asks to quit.
// Sound plays through the default audio device, or a null device that keeps the mixer
// running when there is none. Make it right after the engine and let it go before.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/window/Window.h"

namespace engine {

class Engine;
class PointerRouter;
class SceneRenderer;
class SdlInput;
class UiRenderer;

// Writes the frame last shown to a PNG file; false with the reason when it cannot.
using ScreenshotFunction = std::function<bool(const std::string& path, std::string& error)>;

class WindowHost {
public:
    struct Stats {
        int drawCalls = 0;
        int cameras = 0;
        int triangles = 0;
        double drawSeconds = 0;     // drawing the frame (CPU side)
        double presentSeconds = 0;  // handing it to the window (waits for the GPU)
    };

    // The host, or null with the reason in `error` (no display, no OpenGL 3.3).
    static std::unique_ptr<WindowHost> Open(Engine& engine, const WindowOptions& options,
                                            std::string& error);
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    Window& window() { return *window_; }
    // The window was closed (or the system asked the game to end).
    bool quitRequested() const { return quit_; }

    // Writes the frame last shown to a PNG file.
    bool Screenshot(const std::string& path, std::string& error);
    ScreenshotFunction screenshotFunction();
    // The frame last shown, RGBA8 rows from the top, and its size.
    std::vector<uint8_t> ReadFrame(int& width, int& height);

    const Stats& stats() const { return stats_; }
    // The router the window's pointers go through.
    PointerRouter& pointers() { return *pointers_; }
    // Bytes sent to the GPU for meshes since the last call (positions, normals ...).
    struct MeshUploads {
        uint64_t positions, normals, uvs, indices;
    };
    MeshUploads TakeMeshUploads();

private:
    struct Gpu;
    WindowHost(Engine& engine, std::unique_ptr<Window> window);
    void Pump();
    void Render();
    void ApplyCursor();
    void Resized();

    Engine& engine_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Gpu> gpu_;
    std::shared_ptr<SdlInput> input_;
    PointerRouter* pointers_ = nullptr;
    std::shared_ptr<WindowHost*> self_;  // what the engine's hooks reach the host through
    bool quit_ = false;
    bool relativeMouse_ = false;
    double lastRender_ = -1;
    Stats stats_;
};

}  // namespace engine
