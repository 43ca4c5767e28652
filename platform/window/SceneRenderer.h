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
// the sky, and a sharper highlight), "_ClearCoat" (the least of that finish a lacquered
// surface such as car paint keeps when "_Glossiness" is lower), "_ReflectionTex" (a
// planar reflection rendered from this camera's mirrored view, blended in by "_Reflectivity", 0.5
// when not set), "_EmissionColor" (light the surface gives off itself: a lit lamp). A point or
// spot light is brightest near it and falls off quickly, to nothing at its range. A material is
// transparent when its colour's alpha is below 1 or its shader's name says "Transparent". A
// sub-mesh without a material, or a renderer without any, draws magenta. Without a directional
// light in the scene, a default sun lights it.
#include <epoxy/gl.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/window/EffectBatch.h"
#include "platform/window/GlProgram.h"
#include "platform/window/GpuMeshes.h"
#include "platform/window/GpuTextures.h"
#include "platform/window/ShadowMap.h"
#include "platform/window/ShadowProxies.h"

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
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Where cameras that draw to the screen draw, and its size in pixels.
    void SetScreenTarget(GLuint framebuffer, int width, int height);
    // The start of a frame: lights are looked up again, the counters start from zero, and
    // the GPU copies of meshes and textures that are gone are freed.
    void BeginFrame();
    void DrawCamera(Camera& camera, const std::vector<Renderer*>& renderers);

    const Stats& stats() const { return stats_; }

private:
    // What a lit program is built with (its variant).
    enum Feature : unsigned {
        kShadows = 1,
        kLights = 2,
        kReflection = 4,
        kTransparent = 8,
        kFlatNormals = 16,
        kTexture = 32,
        kGloss = 64,
        kSoftShadows = 128,   // four filtered taps of the shadow map, not one
        kInstanced = 256,     // transforms per instance, for a run of like items
        kVertexLights = 512,  // lights past the per-pixel ones, diffuse, at the vertices
        kContact = 1024,      // lies under a contact shadow's caster
        // Above the flags, the number of per-pixel lights: the program's loop over them has
        // a fixed count, which a software renderer runs several times faster than a loop
        // over a count it is given.
        kLightCountShift = 11,
    };
    static constexpr int kMaxLights = 8;
    static constexpr int kMaxVertexLights = 4;
    static constexpr int kMaxContacts = 4;

    struct Item {
        const Renderer* renderer;
        std::shared_ptr<const Mesh> mesh;
        const GpuMeshes::Entry* gpu;
        const Material* material;
        int subMesh;
        Matrix4x4 model;
        float distance;  // from the camera, for transparent ones
        Bounds bounds;   // in the world
        unsigned features;
        int lightCount;        // the per-pixel ones: the first of lights
        int vertexLightCount;  // the weaker ones after them
        const Light* lights[kMaxLights + kMaxVertexLights];
    };
    // What casts into the sun's shadow map: seen from the sun, whether the camera sees it
    // or not.
    struct Caster {
        const GpuMeshes::Entry* gpu;
        uint64_t mesh;  // id
        Mesh::Versions versions;
        Matrix4x4 model;
        friend bool operator==(const Caster& a, const Caster& b) {
            return a.gpu == b.gpu && a.mesh == b.mesh &&
                   a.versions.vertices == b.versions.vertices &&
                   a.versions.indices == b.versions.indices && a.model == b.model;
        }
    };
    struct LightSet {
        bool gathered = false;
        Vector3 sunDirection{0, -1, 0};
        Color sunColor;
        std::vector<const Light*> local;  // point and spot lights
    };
    // What every lit program of one camera's draw shares.
    struct View {
        uint64_t serial = 0;
        Matrix4x4 viewProjection{1};
        Vector3 eye{0, 0, 0};
        Vector4 viewport{0, 0, 1, 1};
        Matrix4x4 shadowLookup{1};
        float shadowTexel = 0;
    };
    // The shade under a contact shadow's caster: its underside's middle and height, its
    // footprint's two half-axes on the ground, and the room under it that the shade fills.
    struct Contact {
        const Renderer* renderer;
        Vector4 center;  // xyz, the height below the underside where the shade has gone (w)
        Vector4 axes;    // the footprint's half length (xy, in x and z) and half width (zw)
        Bounds reach;    // what it shades
    };
    struct Lit {
        std::unique_ptr<GlProgram> program;
        uint64_t view = 0;    // the view whose uniforms it holds
        bool failed = false;  // the driver would not build it
    };

    // The scene's lights this frame (the one place lights are looked up).
    const LightSet& Lights();
    // Sorts what the camera sees into opaque and transparent items and effects.
    void Collect(const std::vector<Renderer*>& renderers, const Vector3& eye,
                 unsigned cameraFeatures);
    // What casts into the sun's shadow map for this camera.
    void CollectCasters(const Camera& camera, const Matrix4x4& sunViewProjection);
    void PickLights(Item& item) const;
    // The contact shadows of what the camera sees, nearest first.
    void CollectContacts(const std::vector<Renderer*>& renderers, const Vector3& eye);
    void RenderShadows(const Matrix4x4& sunViewProjection);
    GlProgram& UseLit(unsigned features);
    void DrawItems(std::vector<Item>& items, bool transparent);
    // Draws items[first, end) of one mesh, sub-mesh and material as instances of one draw.
    void DrawInstances(const std::vector<Item>& items, size_t first, size_t end);
    void BindMaterial(GlProgram& program, const Material* material);
    void BindLights(GlProgram& program, const Item& item);
    void DrawSky(const Camera& camera, const Matrix4x4& viewProjection);

    GpuMeshes& meshes_;
    GpuTextures& textures_;
    std::unordered_map<unsigned, Lit> lit_;  // by variant
    GlProgram depth_;
    GlProgram sky_;
    GlProgram effect_;
    ShadowMap shadows_;
    ShadowProxies proxies_;
    EffectBatch effects_;
    GLuint skyVao_ = 0;
    GLuint shadowInstances_ = 0;  // the casters' transforms, one per instance
    GLuint instances_ = 0;        // the transforms of a run of like items

    GLuint screen_ = 0;
    int screenWidth_ = 1, screenHeight_ = 1;
    LightSet lights_;
    View view_;
    std::vector<Item> opaque_, transparent_;
    std::vector<Caster> casters_;
    std::vector<Contact> contacts_;
    std::vector<Renderer*> visible_;  // scratch of CollectCasters
    // What the shadow map holds: it is drawn again only when something in it changed.
    std::vector<Caster> shadowCasters_;
    Matrix4x4 shadowView_{0};
    std::vector<const Renderer*> effectRenderers_;
    int textureCap_ = 1024;
    bool instancing_ = true;  // the driver builds the instanced variants
    Stats stats_;
};

}  // namespace engine
