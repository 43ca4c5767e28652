#pragma once
// glTF's space against the engine's. glTF is right-handed with +X to the model's left,
// +Y up and +Z forward; the engine is left-handed with +X right, +Y up and +Z forward. The
// same physical model reads in the engine with x negated, so every conversion below is its
// own inverse and serves import and export alike:
//   points and directions  (x, y, z)           -> (-x, y, z)
//   rotations              (w, x, y, z)        -> (w, x, -y, -z)
//   tangents               (x, y, z, w)        -> (-x, y, z, w)  (the mirror and the flip
//                                                  of v cancel in the bitangent's sign)
//   texture coordinates    (u, v)              -> (u, 1 - v)     (glTF's v runs down the
//                                                  image, the engine's up, rows bottom up)
//   triangles              (a, b, c)           -> (a, c, b)      (glTF's front faces wind
//                                                  counter-clockwise, the engine's clockwise)
#include "platform/math/Vector.h"

namespace engine::gltf {

inline Vector3 Mirror(const Vector3& v) {
    return {-v.x, v.y, v.z};
}
inline Vector4 MirrorTangent(const Vector4& t) {
    return {-t.x, t.y, t.z, t.w};
}
inline Quaternion MirrorRotation(const Quaternion& q) {
    return {q.w, q.x, -q.y, -q.z};
}
inline Vector2 FlipUV(const Vector2& uv) {
    return {uv.x, 1.0f - uv.y};
}

}  // namespace engine::gltf
