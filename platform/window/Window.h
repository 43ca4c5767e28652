#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context (functions through
// libepoxy), resizable, windowed or full screen, with or without vsync.
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

struct WindowOptions {
    int width = 1280;  // at most the display's usable size: a larger window is made smaller
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool hidden = false;  // not shown on the desktop (tests, benchmarks)
    std::string title = "Crumple";
};

class Window {
public:
    // The window, or null with the reason in `error` (no display, no OpenGL 3.3).
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* handle() const { return window_; }
    uint32_t id() const;
    // The size of what is drawn, in pixels (larger than the window's on high-density
    // screens), and the window's own size in the desktop's units.
    int drawableWidth() const;
    int drawableHeight() const;
    int windowWidth() const;
    int windowHeight() const;

    bool fullscreen() const { return fullscreen_; }
    // Desktop full screen, or back to the window; returns whether it took effect.
    bool SetFullscreen(bool on);
    bool vsync() const { return vsync_; }

    // Shows the frame drawn into the window's framebuffer.
    void Present();

private:
    Window() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
    bool vsync_ = false;
};

}  // namespace engine
