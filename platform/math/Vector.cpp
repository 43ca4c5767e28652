/*
 * Builds and takes apart rotations, composes transform matrices and steps values towards targets.
 * Degrees are converted to radians on the way into GLM and back on the way out. The rotation
 * builders pass their directions through Normalized() and treat an exact zero result as "no
 * direction", answering with the identity rotation instead of dividing by zero.
 */
#include "platform/math/Vector.h"

#include <algorithm>
#include <cmath>

namespace engine {

Quaternion Euler(const Vector3& d) {
    const Quaternion qx = glm::angleAxis(d.x * kDeg2Rad, Vector3{1, 0, 0});
    const Quaternion qy = glm::angleAxis(d.y * kDeg2Rad, Vector3{0, 1, 0});
    const Quaternion qz = glm::angleAxis(d.z * kDeg2Rad, Vector3{0, 0, 1});
    return qy * qx * qz;
}

// fmod keeps the sign of its input, hence the correction: 750 gives 30, while -30 stays -30 and
// becomes 330.
float Repeat360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f) r = 0;  // fmod of a tiny negative rounds up to 360
    return r;
}

Vector3 EulerAngles(const Quaternion& qIn) {
    // R = Ry * Rx * Rz. Row 1 column 2 of R is -sin(x).
    const Quaternion q = glm::normalize(qIn);
    const glm::mat3 m = glm::mat3_cast(q);  // column-major: m[col][row]
    // Rounding can push the element slightly past 1, where asin would return NaN.
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    // asin yields -90 to 90 degrees, so other x angles come back as an equivalent triple: (100, 0,
    // 0) returns as about (80, 180, 180).
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999995f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {  // gimbal lock: put all of the remaining turn into y
        z = 0;
        // With x at 90 only y - z is determined, so (90, 30, 10) comes back as about (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {Repeat360(x * kRad2Deg), Repeat360(y * kRad2Deg), Repeat360(z * kRad2Deg)};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    const Vector3 n = Normalized(axis);
    if (n == Vec3::zero) return kIdentityRotation;
    return glm::angleAxis(degrees * kDeg2Rad, n);
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = Normalized(forward);
    if (f == Vec3::zero) return kIdentityRotation;
    Vector3 r = glm::cross(up, f);
    if (glm::dot(r, r) < 1e-12f) {  // up parallel to forward: pick any perpendicular
        // The helper axis switches to forward when f is nearly vertical, so the cross product
        // cannot vanish again. A zero up vector ends up here too.
        r = glm::cross(std::abs(f.y) < 0.9f ? Vec3::up : Vec3::forward, f);
    }
    r = glm::normalize(r);
    // Already of unit length, since f and r are perpendicular unit vectors.
    const Vector3 u = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = Normalized(from), b = Normalized(to);
    if (a == Vec3::zero || b == Vec3::zero) return kIdentityRotation;
    const float d = glm::dot(a, b);
    // Near opposition both 1 + d and the cross product below approach zero, leaving nothing to
    // normalise.
    if (d < -0.999999f) {  // opposite: half a turn about any perpendicular axis
        Vector3 axis = glm::cross(Vec3::right, a);
        // Crossing with right gives almost nothing when a lies along x; up is then perpendicular
        // to it.
        if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(Vec3::up, a);
        return glm::angleAxis(3.14159265358979f, glm::normalize(axis));
    }
    const Vector3 c = glm::cross(a, b);
    // 1 + cos and sin of the full angle stand in the same ratio as cos and sin of half of it, so
    // normalising gives the half-angle quaternion without trigonometry. For 90 degrees, (1, axis)
    // becomes about (0.707, 0.707 * axis).
    return glm::normalize(Quaternion(1 + d, c.x, c.y, c.z));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped.
    const float d = std::min(std::abs(glm::dot(a, b)), 1.0f);
    // Differences below about 0.16 degrees are reported as exactly 0.
    return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * kRad2Deg;
}

float Angle(const Vector3& from, const Vector3& to) {
    const float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denom < 1e-15f) return 0;
    return std::acos(std::clamp(glm::dot(from, to) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    const float a = Angle(from, to);
    // Turning from z to x about y is +90. A zero dot product, as with exactly opposite vectors,
    // keeps the positive sign.
    return glm::dot(axis, glm::cross(from, to)) < 0 ? -a : a;
}

Matrix4x4 TRS(const Vector3& p, const Quaternion& r, const Vector3& s) {
    Matrix4x4 m = glm::mat4_cast(r);
    // Scaling the columns, not the rows, applies the scale before the rotation, along the object's
    // own axes.
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = Vector4(p, 1);
    return m;
}

// w = 1 lets the translation act and w = 0 below leaves it out; the resulting w is dropped without
// a perspective divide.
Vector3 MultiplyPoint(const Matrix4x4& m, const Vector3& p) { return Vector3(m * Vector4(p, 1)); }
Vector3 MultiplyVector(const Matrix4x4& m, const Vector3& v) { return Vector3(m * Vector4(v, 0)); }

Vector3 Normalized(const Vector3& v) {
    const float l = glm::length(v);
    // Anything of length 1e-5 or less becomes exactly Vec3::zero, which the rotation builders
    // compare against.
    return l > 1e-5f ? v / l : Vec3::zero;
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// Also works for a falling range: from 10 to 0, the value 4 gives 0.6.
float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }

float MoveTowards(float c, float t, float d) {
    // Returning t itself prevents overshoot and lands on it exactly; a negative d moves away from
    // t.
    if (std::abs(t - c) <= d) return t;
    return c + (t > c ? d : -d);
}

Vector3 MoveTowards(const Vector3& c, const Vector3& t, float d) {
    const Vector3 delta = t - c;
    const float l = glm::length(delta);
    // The test for 0 matters when d is negative: l <= d is then false and the division would be by
    // zero.
    if (l <= d || l == 0) return t;
    return c + delta / l * d;
}

}  // namespace engine
