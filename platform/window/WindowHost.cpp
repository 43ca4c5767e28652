/*
 * Ties a window to the engine by hanging callbacks on its input and render phases and on camera
 * drawing, and by supplying the input source and sound device. In a frame, Pump drains SDL's queue
 * into SdlInput and applies the cursor state; Render then draws the cameras into an off-screen
 * target, puts the UI on top and presents. The callbacks reach the host through self_, whose
 * pointer the destructor clears, so those still held by the engine do nothing afterwards. GPU
 * objects need the window's context, which fixes the order of construction and teardown.
 */
#include "platform/window/WindowHost.h"

#include <SDL.h>

#include <chrono>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/GraphicsService.h"
#include "platform/graphics/QualitySettings.h"
#include "platform/graphics/Screen.h"
#include "platform/input/Cursor.h"
#include "platform/input/Input.h"
#include "platform/input/InputService.h"
#include "platform/ui/PointerRouter.h"
#include "platform/window/FrameTarget.h"
#include "platform/window/GpuMeshes.h"
#include "platform/window/GpuTextures.h"
#include "platform/window/PngFile.h"
#include "platform/window/SceneRenderer.h"
#include "platform/window/SdlAudioDevice.h"
#include "platform/window/SdlInput.h"
#include "platform/window/UiRenderer.h"

namespace engine {

namespace {
// Seconds on a steady clock, which does not jump when the system time is changed. Only differences
// between two calls mean anything.
double Seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

// What lives on the GPU, made once the context exists and freed while it still does.
struct WindowHost::Gpu {
    // scene keeps working with meshes and textures, and ui with textures, so those two stay
    // declared first: members are built in this order and destroyed in reverse.
    GpuMeshes meshes;
    GpuTextures textures;
    FrameTarget frame;
    SceneRenderer scene{meshes, textures};
    UiRenderer ui{textures};
};

std::unique_ptr<WindowHost> WindowHost::Open(Engine& engine, const WindowOptions& options,
                                             std::string& error) {
    auto window = Window::Open(options, error);
    if (!window) return nullptr;
    try {
        return std::unique_ptr<WindowHost>(new WindowHost(engine, std::move(window)));
    } catch (const std::exception& e) {
        error = e.what();  // a shader the driver would not build
        return nullptr;
    }
}

// window_ is declared before gpu_, so the context exists when the GPU objects are made. They are
// made before any hook is attached, so a shader that fails to build leaves no callback behind in
// the engine.
WindowHost::WindowHost(Engine& engine, std::unique_ptr<Window> window)
    : engine_(engine), window_(std::move(window)), gpu_(std::make_unique<Gpu>()) {
    self_ = std::make_shared<WindowHost*>(this);
    input_ = std::make_shared<SdlInput>();
    Resized();

    // The window's events are read when the input service samples the window's input, so
    // they count in the frame they came before; and once more after, for when another
    // source (a script) stands in for the window's, so the window still answers.
    std::weak_ptr<WindowHost*> self = self_;
    // Two checks are needed: lock() fails once self_ is freed, and *host is null from the moment
    // the destructor starts.
    const auto pump = [self] {
        if (auto host = self.lock(); host && *host) (*host)->Pump();
    };
    input_->beforeSample = pump;
    Input::SetSource(input_);
    engine_.Attach(Phase::Input, "window events", pump);
    // The window's own services, after the engine's.
    if (!engine_.FindService<PointerRouter>()) engine_.AddService<PointerRouter>();
    if (!engine_.FindService<AudioOutput>()) engine_.AddService<AudioOutput>();
    // Looked up after the check above, so this is either the router the engine already had or the
    // one just added.
    pointers_ = &engine_.Service<PointerRouter>();
    engine_.Attach(Phase::Render, "window", [self] {
        if (auto host = self.lock(); host && *host) (*host)->Render();
    });
    GraphicsService& g = engine_.Service<GraphicsService>();
    g.drawCamera = [self](Camera& camera, const std::vector<Renderer*>& renderers) {
        auto host = self.lock();
        if (!host || !*host) return;
        WindowHost& h = **host;
        Engine::Guard(camera, "draw", [&] { h.gpu_->scene.DrawCamera(camera, renderers); });
    };

    std::string why;
    // A missing sound device does not keep the window from opening; the reason only goes to the
    // log.
    if (auto speakers = SdlAudioDevice::Open(why)) {
        engine_.Service<AudioOutput>().SetDevice(std::move(speakers));
    } else {
        Log(why + "; sound is mixed into a null device");
        engine_.Service<AudioOutput>().SetDevice(
            std::make_unique<NullAudioDevice>(NullAudioDevice::Pace::RealTime));
    }
}

WindowHost::~WindowHost() {
    *self_ = nullptr;  // the engine's hooks do nothing from now on
    // FindService may return null here, so each service is touched only if the engine still has
    // it.
    if (auto* g = engine_.FindService<GraphicsService>()) g->drawCamera = nullptr;
    if (auto* a = engine_.FindService<AudioOutput>()) a->SetDevice(nullptr);
    // Another source may have replaced the window's since; that one is left in place.
    if (auto* i = engine_.FindService<InputService>(); i && i->source() == input_)
        i->SetSource(nullptr);
    gpu_.reset();  // while the context is there
}

// Must run after each size change, so that the input's sizes and Screen agree with the window.
void WindowHost::Resized() {
    const int w = window_->drawableWidth(), h = window_->drawableHeight();
    input_->SetSizes(window_->windowWidth(), window_->windowHeight(), w, h);
    Screen::SetResolution(w, h);
}

void WindowHost::Pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            quit_ = true;
            // The loop goes on after a quit, so events queued behind it are still handled. The
            // quit itself is not passed to the input.
            continue;
        }
        if (e.type == SDL_WINDOWEVENT && e.window.windowID == window_->id()) {
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) Resized();
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
        }
        // Key repeats are ignored, or holding F11 would keep flipping the mode. The key press
        // still reaches the input below.
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
            window_->SetFullscreen(!window_->fullscreen());
            Resized();
        }
        input_->Handle(e);
    }
    ApplyCursor();
}

void WindowHost::ApplyCursor() {
    const bool locked = Cursor::lockState() == CursorLockMode::Locked;
    // Relative mode is switched only when the lock state changes, while the grab and visibility
    // below are set on every pump.
    if (locked != relativeMouse_) {
        SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
        relativeMouse_ = locked;
    }
    SDL_SetWindowGrab(window_->handle(),
                      Cursor::lockState() == CursorLockMode::Confined ? SDL_TRUE : SDL_FALSE);
    // A locked cursor stays hidden even when Cursor::visible() is true.
    SDL_ShowCursor(Cursor::visible() && !locked ? SDL_ENABLE : SDL_DISABLE);
}

void WindowHost::Render() {
    const double start = Seconds();
    const int w = window_->drawableWidth(), h = window_->drawableHeight();
    // Catches a size change that no event has reported yet, before the target is prepared and the
    // cameras draw.
    if (w != Screen::width() || h != Screen::height()) Resized();
    Gpu& gpu = *gpu_;
    gpu.frame.Prepare(w, h, QualitySettings::current().antiAliasing);
    gpu.scene.SetScreenTarget(gpu.frame.sceneFramebuffer(), w, h);
    gpu.scene.BeginFrame();
    glBindFramebuffer(GL_FRAMEBUFFER, gpu.frame.sceneFramebuffer());
    // glClear obeys the scissor rectangle, so one left enabled would keep old pixels outside it.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);  // what no camera covers stays black
    Camera::RenderAll();
    gpu.frame.Resolve();

    // The UI is drawn after Resolve and into the frame's buffer, so it lies over the finished
    // scene.
    glBindFramebuffer(GL_FRAMEBUFFER, gpu.frame.frameFramebuffer());
    const double now = engine_.realtimeSinceStartup();
    // lastRender_ starts at -1, so the first frame assumes 1/60 s. Later ones use the real gap:
    // renders at 2.00 and 2.02 give 0.02.
    const float dt = lastRender_ < 0 ? 1.0f / 60 : float(now - lastRender_);
    lastRender_ = now;
    const int uiCalls = gpu.ui.Draw(w, h, pointers_, dt);

    const SceneRenderer::Stats& s = gpu.scene.stats();
    // UI calls count only here: 120 scene calls and 8 UI calls give 128, while triangles cover the
    // scene alone.
    stats_.drawCalls = s.drawCalls + uiCalls;
    stats_.cameras = s.cameras;
    stats_.triangles = s.triangles;
    const double drawn = Seconds();
    stats_.drawSeconds = drawn - start;
    gpu.frame.Present(w, h);
    window_->Present();
    stats_.presentSeconds = Seconds() - drawn;
}

// Reads the off-screen target rather than the window's back buffer, whose contents are undefined
// after a swap.
std::vector<uint8_t> WindowHost::ReadFrame(int& width, int& height) {
    width = gpu_->frame.width();
    height = gpu_->frame.height();
    return gpu_->frame.ReadPixels();
}

bool WindowHost::Screenshot(const std::string& path, std::string& error) {
    int w = 0, h = 0;
    const auto pixels = ReadFrame(w, h);
    if (w == 0 || h == 0) {
        error = "no frame has been drawn yet";
        return false;
    }
    return WritePng(path, w, h, pixels, error);
}

ScreenshotFunction WindowHost::screenshotFunction() {
    // The returned function may outlive the host, so it holds a weak pointer and reports an error
    // once the window is gone.
    std::weak_ptr<WindowHost*> self = self_;
    return [self](const std::string& path, std::string& error) {
        auto host = self.lock();
        if (!host || !*host) {
            error = "the window is closed";
            return false;
        }
        return (*host)->Screenshot(path, error);
    };
}

WindowHost::MeshUploads WindowHost::TakeMeshUploads() {
    // A reference, so the counters are copied out first and then zeroed in GpuMeshes itself.
    auto& u = gpu_->meshes.uploads;
    const MeshUploads out{u.positions, u.normals, u.uvs, u.indices};
    u = {};
    return out;
}

}  // namespace engine
