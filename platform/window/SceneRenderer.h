#pragma once
// Draws what a camera sees with OpenGL: the engine's drawCamera. Meshes with their sub-
// meshes and per-renderer material lists in a lit model (the sun with its shadow map at
// the quality levels that have one, point and spot lights for the flashing lights,
// ambient from the sky), transparent materials back to front, the procedural sky, and
// the lines, trails and particles. A camera draws into its target texture or the
// screen's frame buffer, within its viewport, after clearing as its flags say; custom
// and oblique projections are used as they stand.
//
// What a material means here: "_Color" (its alpha is the opacity of a transparent
// material), "_MainTex", "_Glossiness" (the metallic finish: a clear coat that mirrors
// the sky, and a sharper highlight), "_ReflectionTex" (a planar reflection rendered from
// this camera's mirrored view, blended in by "_Reflectivity", 0.5 when not set). A
// material is transparent when its colour's alpha is below 1 or its shader's name says
// "Transparent". A sub-mesh without a material, or a renderer without any, draws magenta.
// Without a directional light in the scene, a default sun lights it.
#include <epoxy/gl.h>

#include <memory>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/window/EffectBatch.h"
#include "platform/window/GlProgram.h"
#include "platform/window/GpuMeshes.h"
#include "platform/window/GpuTextures.h"
#include "platform/window/ShadowMap.h"

namespace engine {

class Camera;
class Light;
class Material;
class Mesh;
class Renderer;

class SceneRenderer {
public:
    struct Stats {
        int drawCalls = 0;
        int cameras = 0;
        int triangles = 0;
    };

    SceneRenderer(GpuMeshes& meshes, GpuTextures& textures);

    // Where cameras that draw to the screen draw, and its size in pixels.
    void SetScreenTarget(GLuint framebuffer, int width, int height);
    // The start of a frame: lights are looked up again, the counters start from zero.
    void BeginFrame();
    void DrawCamera(Camera& camera, const std::vector<Renderer*>& renderers);

    const Stats& stats() const { return stats_; }

private:
    struct Item {
        const Renderer* renderer;
        std::shared_ptr<const Mesh> mesh;
        const Material* material;
        int subMesh;
        Matrix4x4 model;
        float distance;  // from the camera, for transparent ones
        Bounds bounds;   // in the world
    };
    struct LightSet {
        bool gathered = false;
        Vector3 sunDirection{0, -1, 0};
        Color sunColor;
        std::vector<const Light*> local;  // point and spot lights
    };

    // The scene's lights this frame (the one place lights are looked up).
    const LightSet& Lights();
    void Collect(Camera& camera, const std::vector<Renderer*>& renderers,
                 const Matrix4x4& viewProjection, const Vector3& eye);
    void RenderShadows(const Matrix4x4& sunViewProjection);
    void DrawItems(const std::vector<Item>& items, bool transparent, const Vector3& eye);
    void BindMaterial(const Material* material, bool transparent);
    void BindLocalLights(const Item& item);
    void DrawSky(const Camera& camera, const Matrix4x4& viewProjection, const Vector3& eye);

    GpuMeshes& meshes_;
    GpuTextures& textures_;
    GlProgram lit_;
    GlProgram depth_;
    GlProgram sky_;
    GlProgram effect_;
    ShadowMap shadows_;
    EffectBatch effects_;
    GLuint skyVao_ = 0;

    GLuint screen_ = 0;
    int screenWidth_ = 1, screenHeight_ = 1;
    LightSet lights_;
    std::vector<Item> opaque_, transparent_;
    std::vector<const Renderer*> effectRenderers_;
    int textureCap_ = 1024;
    Stats stats_;
};

}  // namespace engine
