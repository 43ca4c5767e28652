#pragma once
// A camera: what part of the scene is seen (layers in cullingMask) and how (perspective
// with a vertical field of view, or orthographic), where it draws (the screen or a
// render texture, within the viewport `rect`), and how it clears first.
//
// Camera space is the one rendering uses: x right, y up, looking down -z; the view and
// projection matrices follow the transform and settings unless custom ones are set.
// Projections map the near plane to depth -1 and the far plane to +1. Screen points are
// pixels from the lower-left corner with z the distance in front of the camera.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Fresh.h"
#include "platform/graphics/Ray.h"
#include "platform/graphics/RenderTexture.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector.h"

namespace engine {

class Renderer;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;  // half the height of the view, world units
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0};
    uint32_t cullingMask = 0xFFFFFFFFu;            // layers drawn
    std::shared_ptr<RenderTexture> targetTexture;  // null: the screen
    float depth = 0;                               // cameras draw in rising depth
    Rect rect{0, 0, 1, 1};                         // viewport, fractions of the target

    // The camera tagged "MainCamera" that came first into the scene among the enabled ones
    // on active objects; null when there is none.
    static Ref<Camera> main();
    // The camera rendering right now (during OnWillRender); null outside rendering.
    static Ref<Camera> current();
    // Every enabled camera on an active object, by depth, then the order they came into
    // the scene.
    static std::vector<Ref<Camera>> allCameras();
    // Renders every enabled camera in depth order (the window does this each frame).
    static void RenderAll();

    // Renders the scene through this camera now, enabled or not: every object with an
    // enabled renderer on a layer in cullingMask whose bounds meet the camera's view gets
    // OnWillRender, then the window draws those renderers.
    void Render();
    // The renderers Render would draw now, in the order they came into the scene.
    std::vector<Renderer*> VisibleRenderers();

    void OnActivate() override;
    void OnDeactivate() override;

    // Width over height: the viewport's unless set.
    float aspect() const;
    void SetAspect(float aspect) { aspect_ = aspect; }
    void ResetAspect() { aspect_.reset(); }
    Rect pixelRect() const;
    int pixelWidth() const { return int(pixelRect().width); }
    int pixelHeight() const { return int(pixelRect().height); }

    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const { return glm::inverse(worldToCameraMatrix()); }
    // A custom view holds until reset: moving the camera then changes nothing seen.
    void SetWorldToCameraMatrix(const Matrix4x4& m) { view_ = m; }
    void ResetWorldToCameraMatrix() { view_.reset(); }
    Matrix4x4 projectionMatrix() const;
    void SetProjectionMatrix(const Matrix4x4& m) { projection_ = m; }
    void ResetProjectionMatrix() { projection_.reset(); }
    // The projection with its near plane replaced by clipPlane (a, b, c, d in camera
    // space: points with a·x + b·y + c·z + d >= 0 are kept), keeping the rest of the
    // view, after Lengyel's oblique near-plane clipping. For mirrors and water.
    Matrix4x4 CalculateObliqueMatrix(const Vector4& clipPlane) const;

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    // From the near plane through the screen (or viewport) point.
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;

private:
    Vector3 ScreenToViewport(const Vector3& s) const;
    // The camera-space points of a viewport position on the near and far planes.
    void NearFar(const Vector2& viewport, Vector3& nearPoint, Vector3& farPoint) const;

    Fresh<uint64_t> serial_;  // the order it came into the scene
    std::optional<float> aspect_;
    std::optional<Matrix4x4> view_;
    std::optional<Matrix4x4> projection_;
};

}  // namespace engine
