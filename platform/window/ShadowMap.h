#pragma once
// The sun's shadow map: depth seen from the sun over the part of a camera's view nearest
// to it (kShadowDistance), fitted as a sphere so it does not swim as the camera turns,
// and snapped to whole texels.
#include <epoxy/gl.h>

#include "platform/math/Vector.h"

namespace engine {

class ShadowMap {
public:
    static constexpr float kShadowDistance = 40;

    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Makes the depth texture `size` texels square (again when the size changes).
    void Resize(int size);
    int size() const { return size_; }
    GLuint texture() const { return texture_; }
    GLuint framebuffer() const { return framebuffer_; }

    // The sun's view and projection for a camera, from the camera's inverse view-
    // projection and its near and far distances.
    Matrix4x4 Fit(const Matrix4x4& inverseViewProjection, float nearClip, float farClip,
                  const Vector3& sunDirection) const;
    // World to shadow-map coordinates (0..1 in x, y and depth) for a fitted matrix.
    static Matrix4x4 Lookup(const Matrix4x4& sunViewProjection);

private:
    int size_ = 0;
    GLuint texture_ = 0;
    GLuint framebuffer_ = 0;
};

}  // namespace engine
