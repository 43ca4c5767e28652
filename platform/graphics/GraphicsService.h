#pragma once
// The engine's graphics state: screen size, render settings, the cameras rendering right
// now, the window's drawing of a camera's view (none when headless), and the effects that
// change every frame (trails take points, particles age). One per engine.
#include <functional>
#include <vector>

#include "platform/core/Ref.h"

namespace engine {

class Camera;
class Engine;
class ParticleSystem;
class Renderer;
class TrailRenderer;

class GraphicsService {
public:
    // Draws what a camera sees: the renderers that passed its culling mask, in creation order.
    using CameraDrawer = std::function<void(Camera&, const std::vector<Renderer*>&)>;

    explicit GraphicsService(Engine& engine);

    CameraDrawer drawCamera;  // set by the window
    int screenWidth = 1280;
    int screenHeight = 720;
    bool invertCulling = false;
    int pixelLightCount = 4;
    std::vector<Camera*> rendering;  // innermost last

    // Effects taking part in the frame; each is told once, however often it asks.
    void Track(TrailRenderer& trail);
    void Track(ParticleSystem& particles);

private:
    void FrameStart();

    std::vector<Ref<TrailRenderer>> trails_;
    std::vector<Ref<ParticleSystem>> particles_;
};

}  // namespace engine
