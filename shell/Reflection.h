#pragma once
// Makes a flat surface (water, a polished floor) mirror the scene: just before a camera
// draws the surface, a hidden mirror camera of that camera renders the scene seen in the
// surface's plane into a texture, which the surface's materials take as "_ReflectionTex" and
// blend in. The mirror camera's near plane is the mirror plane itself (an oblique
// projection), so nothing below the surface shows in the reflection. The texture and one
// mirror camera per viewing camera are made once and kept until the quality changes or the
// component is switched off.
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Fresh.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/RenderTexture.h"
#include "platform/math/Vector.h"

// The side of the reflection's texture: 256, 512 or 1024 texels square.
enum class ReflectionQuality : int { Low = 0, Medium = 1, High = 2 };

class Reflection : public engine::Behaviour {
public:
    // A viewing camera and its mirror camera.
    struct MirrorCamera {
        engine::Ref<engine::Camera> viewer;
        engine::Ref<engine::Camera> mirror;
    };

    ReflectionQuality reflectionQuality = ReflectionQuality::Medium;
    bool m_DisablePixelLights = true;        // the reflection is lit without per-pixel lights
    int m_TextureSize = 256;                 // replaced from reflectionQuality
    float m_ClipPlaneOffset = 0.02f;         // the mirror plane lies this far above the surface
    uint32_t m_ReflectLayers = 0xFFFFFFFFu;  // what the reflection shows (never the water)
    engine::Fresh<std::vector<MirrorCamera>> m_ReflectionCameras;
    engine::Fresh<std::shared_ptr<engine::RenderTexture>> m_ReflectionTexture;
    engine::Fresh<int> m_OldReflectionTextureSize;

    // Set while any reflection renders: a surface seen in a reflection does not reflect.
    static bool s_InsideRendering;

    // The layer of water, which reflections leave out.
    static constexpr int kWaterLayer = 4;

    void OnWillRender(engine::Camera& camera) override;
    void OnDeactivate() override;

    // The mirror camera of a viewing camera; null before that camera has seen the surface.
    engine::Ref<engine::Camera> MirrorOf(const engine::Camera& viewer) const;

    // The reflection in the plane (a, b, c, d) with a unit normal: a point p goes to
    // p - 2 (n·p + d) n.
    static engine::Matrix4x4 CalculateReflectionMatrix(const engine::Vector4& plane);
    // The plane through `pos` (pushed m_ClipPlaneOffset along `normal`) facing `normal`
    // (sideSign 1) or away from it (-1), in the camera's space.
    engine::Vector4 CameraSpacePlane(const engine::Camera& cam, const engine::Vector3& pos,
                                     const engine::Vector3& normal, float sideSign) const;

private:
    // The texture of the current size, and the mirror camera of `viewer`.
    engine::Camera& CreateMirrorObjects(engine::Camera& viewer);
    // The viewing camera's clearing and lens, on its mirror camera.
    static void UpdateCameraModes(const engine::Camera& src, engine::Camera& dest);
    // Takes the texture off the surface's materials.
    void Unhand();

    engine::Fresh<int> id_;  // numbers this component's texture and mirror cameras
};
