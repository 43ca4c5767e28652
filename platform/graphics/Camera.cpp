/*
 * Builds a camera's view and projection matrices from its transform and settings, or takes the
 * custom ones, and computes them anew on each call. VisibleRenderers culls with their product, and
 * Render works from that result: it notifies the objects seen, then passes the surviving renderers
 * to the service's drawer. Point conversions use the same matrices, with pixelRect relating pixels
 * to viewport fractions and NearFar undoing the projection.
 */
#include "platform/graphics/Camera.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/graphics/GraphicsService.h"
#include "platform/graphics/Renderer.h"
#include "platform/graphics/Screen.h"

namespace engine {

namespace {
// x / w with w kept away from zero (a point in the camera's own plane).
Vector3 Divide(const Vector4& p) {
    float w = p.w;
    // The sign of w is kept, so a tiny negative w stays negative; exactly zero becomes 1e-20.
    if (std::abs(w) < 1e-20f) w = w < 0 ? -1e-20f : 1e-20f;
    return Vector3{p} / w;
}
// Zero counts as positive, so CalculateObliqueMatrix gets a true corner even for a plane facing
// straight along z.
float Sign(float v) {
    return v >= 0 ? 1.0f : -1.0f;
}
}  // namespace

// ---- cameras of the scene ------------------------------------------------------------

void Camera::OnActivate() {
    Engine::current().Service<GraphicsService>().cameras().Add(*this, *serial_);
}

void Camera::OnDeactivate() {
    Engine::current().Service<GraphicsService>().cameras().Remove(*this);
}

Ref<Camera> Camera::main() {
    return Engine::current().Service<GraphicsService>().cameras().Find(
        [](const Camera& c) { return c.sceneObject().CompareTag("MainCamera"); });
}

Ref<Camera> Camera::current() {
    // Tolerates a missing engine or service, unlike main(), and gives null then. The last entry is
    // the innermost camera when one Render runs inside another.
    Engine* e = Engine::currentOrNull();
    auto* g = e ? e->FindService<GraphicsService>() : nullptr;
    return g && !g->rendering.empty() ? Ref<Camera>(g->rendering.back()) : nullptr;
}

std::vector<Ref<Camera>> Camera::allCameras() {
    std::vector<Ref<Camera>> out;
    for (Camera* c : Engine::current().Service<GraphicsService>().cameras().All())
        out.emplace_back(c);
    // The sort must be stable to keep list order among equal depths: depths 1, 0, 1 come out as
    // the 0, then the first 1, then the second.
    std::stable_sort(out.begin(), out.end(), [](const Ref<Camera>& a, const Ref<Camera>& b) {
        return a->depth < b->depth;
    });
    return out;
}

void Camera::RenderAll() {
    // The list is a snapshot, so each Ref is tested again in case an earlier camera's callbacks
    // destroyed this one.
    for (auto& c : allCameras())
        if (c) c->Render();
}

std::vector<Renderer*> Camera::VisibleRenderers() {
    std::vector<Renderer*> out;
    Engine::current().Service<GraphicsService>().renderers().Visible(
        projectionMatrix() * worldToCameraMatrix(), out);
    std::erase_if(out, [&](const Renderer* r) {
        const int layer = r->sceneObject().layer;
        // The range test comes before the shift, because shifting a 32-bit value by a negative
        // count or by 32 and more is undefined. Layer 3 tests bit 8 of the mask.
        return layer < 0 || layer > 31 || !(cullingMask & (1u << layer));
    });
    return out;
}

void Camera::Render() {
    Engine& engine = Engine::current();
    GraphicsService& g = engine.Service<GraphicsService>();

    // What is seen, gathered first: OnWillRender may create, move or destroy objects.
    std::vector<Ref<Renderer>> renderers;
    std::vector<Ref<SceneObject>> seen;
    {
        // These raw pointers are used only inside this block, before any callback runs; what
        // outlives it is held in Refs.
        const std::vector<Renderer*> visible = VisibleRenderers();
        renderers.reserve(visible.size());
        for (Renderer* r : visible)
            renderers.emplace_back(r);
        // Each object once, where its first renderer is.
        std::vector<SceneObject*> objects;
        objects.reserve(visible.size());
        for (Renderer* r : visible)
            objects.push_back(&r->sceneObject());
        // Sorting a copy brings repeated objects together, so the hash set is filled only when
        // there is a repeat. For A, B, A the set admits A and B and refuses the second A, and the
        // original order is kept.
        std::vector<SceneObject*> sorted = objects;
        std::sort(sorted.begin(), sorted.end());
        const bool once = std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
        std::unordered_set<const SceneObject*> told;
        seen.reserve(objects.size());
        for (SceneObject* o : objects)
            if (once || told.insert(o).second) seen.emplace_back(*o);
    }

    g.rendering.push_back(this);
    // Popping in a destructor restores the stack even if a callback or the drawer throws, so
    // current() does not go on naming this camera.
    struct Pop {
        GraphicsService& g;
        ~Pop() { g.rendering.pop_back(); }
    } pop{g};
    for (auto& o : seen)
        if (o && !o->destroyed()) engine.SendWillRender(*o, *this);
    if (g.drawCamera) {
        std::vector<Renderer*> drawn;
        // Callbacks may have destroyed or disabled renderers, hence the second check. Visibility
        // is not computed again: a renderer created by a callback waits for the next Render.
        for (auto& r : renderers)
            if (r && r->isActiveAndEnabled()) drawn.push_back(r.get());
        g.drawCamera(*this, drawn);
    }
}

// ---- matrices ------------------------------------------------------------------------

Rect Camera::pixelRect() const {
    // With a 1280 by 720 target, a rect of {0.5, 0, 0.5, 1} gives {640, 0, 640, 720}.
    const float w = targetTexture ? float(targetTexture->width()) : float(Screen::width());
    const float h = targetTexture ? float(targetTexture->height()) : float(Screen::height());
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

float Camera::aspect() const {
    if (aspect_) return *aspect_;
    const Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    if (view_) return *view_;
    const Transform& t = transform();
    // Unit scale keeps the object's own scale from changing the view. The z flip then turns a
    // point 5 units ahead, at local z = 5, into camera-space z = -5.
    const Matrix4x4 worldToLocal = glm::inverse(TRS(t.position(), t.rotation(), Vec3::one));
    return glm::scale(Matrix4x4(1), Vector3{1, 1, -1}) * worldToLocal;
}

Matrix4x4 Camera::projectionMatrix() const {
    if (projection_) return *projection_;
    if (orthographic) {
        const float h = orthographicSize, w = h * aspect();
        return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspective(fieldOfView * kDeg2Rad, aspect(), nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::CalculateObliqueMatrix(const Vector4& clipPlane) const {
    Matrix4x4 m = projectionMatrix();
    // The corner of the view volume opposite the plane, in camera space.
    const Vector4 q = glm::inverse(m) * Vector4{Sign(clipPlane.x), Sign(clipPlane.y), 1, 1};
    // The scale makes c·q equal 2. At q the fourth row gives w = 1, so the new third row gives 2 -
    // 1 = 1, the far depth; on the plane c·p is 0, so z = -w, the near depth. The plane must not
    // pass through q, or the divisor is zero.
    const Vector4 c = clipPlane * (2.0f / glm::dot(clipPlane, q));
    // Third row becomes c minus the fourth row (glm indexes [column][row]).
    for (int col = 0; col < 4; ++col)
        m[col][2] = c[col] - m[col][3];
    return m;
}

// ---- points and rays -----------------------------------------------------------------

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector4 cam = worldToCameraMatrix() * Vector4{world, 1};
    const Vector3 ndc = Divide(projectionMatrix() * cam);
    // z is the camera-space distance, not the projected depth, so ViewportToWorldPoint can take
    // the result back; it is negative behind the camera.
    return {(ndc.x + 1) * 0.5f, (ndc.y + 1) * 0.5f, -cam.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 v = WorldToViewportPoint(world);
    const Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToViewport(const Vector3& s) const {
    const Rect r = pixelRect();
    // An empty viewport yields 0 instead of dividing by zero.
    return {r.width > 0 ? (s.x - r.x) / r.width : 0, r.height > 0 ? (s.y - r.y) / r.height : 0,
            s.z};
}

void Camera::NearFar(const Vector2& viewport, Vector3& nearPoint, Vector3& farPoint) const {
    // In double: depth ranges of a thousand units leave float inverses short of the planes.
    const glm::dmat4 inverse = glm::inverse(glm::dmat4(projectionMatrix()));
    const double x = viewport.x * 2.0 - 1, y = viewport.y * 2.0 - 1;
    const glm::dvec4 n = inverse * glm::dvec4{x, y, -1, 1};
    const glm::dvec4 f = inverse * glm::dvec4{x, y, 1, 1};
    nearPoint = Vector3{glm::dvec3(n) / n.w};
    farPoint = Vector3{glm::dvec3(f) / f.w};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    Vector3 n, f;
    NearFar(Vector2{viewport}, n, f);
    // The point on the line through them at camera-space depth -z.
    const float span = f.z - n.z;
    // With planes at 0.3 and 1000 and a wanted distance of 10, t is (-10 + 0.3) / -999.7, about
    // 0.0097. Distances outside the planes extrapolate along the same line.
    const float t = std::abs(span) > 1e-20f ? (-viewport.z - n.z) / span : 0;
    return MultiplyPoint(cameraToWorldMatrix(), n + (f - n) * t);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewport(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    Vector3 n, f;
    NearFar(Vector2{viewport}, n, f);
    const Matrix4x4 toWorld = cameraToWorldMatrix();
    const Vector3 origin = MultiplyPoint(toWorld, n);
    return Ray(origin, MultiplyPoint(toWorld, f) - origin);
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay(ScreenToViewport(screen));
}

}  // namespace engine
