#pragma once
// The engine's graphics state: screen size, render settings, the cameras rendering right
// now, the window's drawing of a camera's view (none when headless), the effects that
// change every frame (trails take points, particles age), and the registries through which
// cameras, lights, renderers and meshes are found: components join them on activation and
// leave on deactivation, so no lookup walks the scene. One per engine.
#include <functional>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/graphics/ActiveList.h"
#include "platform/graphics/MeshRegistry.h"
#include "platform/graphics/QualitySettings.h"
#include "platform/graphics/RendererRegistry.h"

namespace engine {

class Camera;
class Engine;
class Light;
class ParticleSystem;
class Renderer;
class SceneObject;
class TrailRenderer;

class GraphicsService {
public:
    // Draws what a camera sees: the renderers in its view on layers of its culling mask,
    // in the order they came into the scene.
    using CameraDrawer = std::function<void(Camera&, const std::vector<Renderer*>&)>;

    explicit GraphicsService(Engine& engine);

    CameraDrawer drawCamera;  // set by the window
    int screenWidth = 1280;
    int screenHeight = 720;
    bool invertCulling = false;
    int pixelLightCount = QualitySettings::kLevels[QualitySettings::kDefaultLevel].pixelLights;
    int qualityLevel = QualitySettings::kDefaultLevel;
    std::vector<Camera*> rendering;  // innermost last

    // Effects taking part in the frame; each is told once, however often it asks.
    void Track(TrailRenderer& trail);
    void Track(ParticleSystem& particles);
    // Systems playing or with particles left: what a renderer draws.
    const std::vector<Ref<ParticleSystem>>& particleSystems() const { return particles_; }

    ActiveList<Camera>& cameras() { return cameras_; }
    ActiveList<Light>& lights() { return lights_; }
    RendererRegistry& renderers() { return renderers_; }
    MeshRegistry& meshes() { return meshes_; }

private:
    void FrameStart();

    std::vector<Ref<TrailRenderer>> trails_;
    std::vector<Ref<ParticleSystem>> particles_;
    ActiveList<Camera> cameras_;
    ActiveList<Light> lights_;
    RendererRegistry renderers_;
    MeshRegistry meshes_;
};

}  // namespace engine
