#include "platform/graphics/Framing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/core/SceneObject.h"
#include "platform/graphics/Renderer.h"

namespace engine {

std::array<Vector3, 8> Corners(const Bounds& box) {
    std::array<Vector3, 8> corners;
    for (int k = 0; k < 8; ++k)
        corners[k] = box.center + box.extents * Vector3{k & 1 ? 1.0f : -1.0f, k & 2 ? 1.0f : -1.0f,
                                                        k & 4 ? 1.0f : -1.0f};
    return corners;
}

Bounds RenderedBounds(const Transform& root, const Transform* space) {
    const Matrix4x4 toSpace = space ? space->worldToLocalMatrix() : Matrix4x4(1);
    std::optional<Bounds> all;
    const auto add = [&](const Vector3& world) {
        const Vector3 p = Vector3(toSpace * Vector4{world, 1});
        if (all)
            all->Encapsulate(p);
        else
            all = Bounds(p, Vector3{0, 0, 0});
    };
    for (const Ref<Renderer>& r : root.sceneObject().GetComponentsInChildren<Renderer>()) {
        if (!r->enabled()) continue;
        // A mesh's own box, turned with its object, fits closer than the world box around it.
        if (const auto mesh = r->boundsMesh()) {
            const Matrix4x4 toWorld = r->transform().localToWorldMatrix();
            for (const Vector3& c : Corners(mesh->bounds()))
                add(Vector3(toWorld * Vector4{c, 1}));
        } else {
            for (const Vector3& c : Corners(r->bounds()))
                add(c);
        }
    }
    if (all) return *all;
    return Bounds(space ? space->InverseTransformPoint(root.position()) : root.position(),
                  Vector3{0, 0, 0});
}

Vector3 FramingPosition(const Bounds& box, const Quaternion& rotation, const Lens& lens,
                        const Rect& frame, float nearest) {
    const Vector3 right = rotation * Vector3{1, 0, 0}, up = rotation * Vector3{0, 1, 0},
                  forward = rotation * Vector3{0, 0, 1};
    const float tanV = std::tan(lens.fieldOfView * 0.5f * kDeg2Rad), tanH = tanV * lens.aspect;
    // The camera stands at centre - forward * d + right * sx + up * sy. A corner at (x, y, z)
    // from the centre in the camera's axes shows at (x - sx) / ((z + d) tanH) across the
    // view (-1 .. 1), so each edge of the frame bounds sx (and sy) linearly in d: the
    // nearest d is where the bounds of the two edges meet.
    struct Axis {
        float low, high, tan;  // the frame's edges in -1 .. 1, the half-view's tangent
        float lowest = std::numeric_limits<float>::max(), highest = -lowest;
        void Take(float a, float z) {
            lowest = std::min(lowest, a - low * tan * z);
            highest = std::max(highest, a - high * tan * z);
        }
        float Depth() const { return (highest - lowest) / ((high - low) * tan); }
        // The offset across at depth d: the middle of what both edges allow.
        float Offset(float d) const {
            return 0.5f * ((lowest - low * tan * d) + (highest - high * tan * d));
        }
    };
    Axis across{2 * frame.x - 1, 2 * frame.xMax() - 1, tanH};
    Axis upward{2 * frame.y - 1, 2 * frame.yMax() - 1, tanV};
    float nearestZ = std::numeric_limits<float>::max();
    for (const Vector3& c : Corners(box)) {
        const Vector3 p = c - box.center;
        const float z = glm::dot(p, forward);
        across.Take(glm::dot(p, right), z);
        upward.Take(glm::dot(p, up), z);
        nearestZ = std::min(nearestZ, z);
    }
    const float d = std::max({across.Depth(), upward.Depth(), nearest - nearestZ});
    return box.center - forward * d + right * across.Offset(d) + up * upward.Offset(d);
}

}  // namespace engine
