#pragma once
// Vectors, quaternions and matrices of the engine: GLM types, Y up, left-handed
// (x right, y up, z forward). Rotating (0,0,1) by +90 degrees about y gives (1,0,0).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

inline constexpr float kDeg2Rad = 0.017453292519943295f;
inline constexpr float kRad2Deg = 57.29577951308232f;

namespace Vec3 {
inline constexpr Vector3 zero{0, 0, 0};
inline constexpr Vector3 one{1, 1, 1};
inline constexpr Vector3 up{0, 1, 0};
inline constexpr Vector3 down{0, -1, 0};
inline constexpr Vector3 right{1, 0, 0};
inline constexpr Vector3 left{-1, 0, 0};
inline constexpr Vector3 forward{0, 0, 1};
inline constexpr Vector3 back{0, 0, -1};
}  // namespace Vec3

inline const Quaternion kIdentityRotation{1, 0, 0, 0};

// Rotation applying z, then x, then y (degrees), as every Euler angle of the engine.
Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) { return Euler(Vector3{x, y, z}); }
// The Euler angles (degrees, each in [0, 360)) that Euler() turns back into q.
Vector3 EulerAngles(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);
// The rotation whose forward (z) is `forward` and whose up is as close to `up` as it can be.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vec3::up);
// Shortest rotation taking direction `from` to direction `to`.
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
// Angle between two rotations, degrees.
float Angle(const Quaternion& a, const Quaternion& b);
// Unsigned angle between two directions, degrees.
float Angle(const Vector3& from, const Vector3& to);
// Angle from `from` to `to` about `axis`, degrees in [-180, 180].
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);

Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
Vector3 MultiplyPoint(const Matrix4x4& m, const Vector3& p);
Vector3 MultiplyVector(const Matrix4x4& m, const Vector3& v);

// Length-safe normalisation: the zero vector stays zero.
Vector3 Normalized(const Vector3& v);
float Clamp01(float v);
float Lerp(float a, float b, float t);         // t clamped to [0, 1]
float InverseLerp(float a, float b, float v);  // clamped to [0, 1]; 0 when a == b
float MoveTowards(float current, float target, float maxDelta);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
// Angle wrapped into [0, 360).
float Repeat360(float degrees);

}  // namespace engine
