/*
 * Owns a depth texture with its framebuffer and works out the matrices for drawing into it and
 * reading from it. Resize comes before Fit, because Fit snaps to the texel size of the current
 * map. Fit's matrix places the casters, and the same matrix passed through Lookup turns world
 * positions into texture coordinates. Resize and the destructor need the GL context current.
 */
#include "platform/window/ShadowMap.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

ShadowMap::~ShadowMap() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
}

// A size of zero or less frees the map and leaves both names 0, which GL ignores on deletion.
// Otherwise the new texture and framebuffer stay bound on return.
void ShadowMap::Resize(int size) {
    if (size == size_) return;
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
    framebuffer_ = texture_ = 0;
    size_ = size;
    if (size <= 0) return;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Makes a sampler2DShadow return the result of a comparison, 1 where the given depth is at
    // most the stored one. Linear filtering then blends four such results.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    // A framebuffer with only depth must not name a colour buffer to draw or read.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
}

Matrix4x4 ShadowMap::Fit(const Matrix4x4& inverseViewProjection, float nearClip, float farClip,
                         const Vector3& sunDirection) const {
    // The corners of the view's slice nearest the camera: along each edge of the view
    // volume from the near plane towards the far one, as far as the shadows reach.
    const float reach = std::min(farClip, kShadowDistance);
    // The fraction of each edge to keep: near 0.1 and far 1000 give 39.9 / 999.9, about 0.04.
    // Equal clips would divide by zero, so they take the whole edge.
    const float t = farClip > nearClip ? (reach - nearClip) / (farClip - nearClip) : 1;
    Vector3 corners[8];
    Vector3 center{0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        const float x = (i & 1) ? 1.0f : -1.0f, y = (i & 2) ? 1.0f : -1.0f;
        const Vector4 n = inverseViewProjection * Vector4{x, y, -1, 1};
        const Vector4 f = inverseViewProjection * Vector4{x, y, 1, 1};
        const Vector3 a = Vector3{n} / n.w, b = Vector3{f} / f.w;
        corners[i] = a;
        corners[i + 4] = a + (b - a) * t;
    }
    for (const Vector3& c : corners)
        center += c / 8.0f;
    float radius = 0;
    for (const Vector3& c : corners)
        radius = std::max(radius, glm::length(c - center));
    // Whole units keep the radius, and so the texel size, from flickering with rounding errors as
    // the camera moves.
    radius = std::ceil(radius);

    const Vector3 dir = Normalized(sunDirection);
    // lookAt breaks down when up is parallel to the view, as under an overhead sun.
    const Vector3 up = std::abs(dir.y) > 0.99f ? Vector3{0, 0, 1} : Vector3{0, 1, 0};
    // Snap the centre to whole texels of the map, seen from the sun.
    const Matrix4x4 look = glm::lookAt(Vector3{0, 0, 0}, dir, up);
    const float texel = 2 * radius / float(std::max(1, size_));
    Vector3 local = Vector3{look * Vector4{center, 1}};
    // The grid is anchored at the world's origin, so shadow edges don't crawl. With radius 20 and
    // size 2048 a texel is about 0.0195, and x = 1 snaps to 51 texels, 0.996.
    local.x = std::floor(local.x / texel) * texel;
    local.y = std::floor(local.y / texel) * texel;
    center = Vector3{glm::inverse(look) * Vector4{local, 1}};

    const float depth = radius + 100;  // casters behind the slice, up to 100 units away
    const Matrix4x4 view = glm::lookAt(center - dir * depth, center, up);
    // The far plane just reaches the sphere's other side: radius 20 puts the eye 120 back and the
    // far plane at 140.
    const Matrix4x4 projection = glm::ortho(-radius, radius, -radius, radius, 0.0f, depth + radius);
    return projection * view;
}

// Scales by half first, then shifts by half, so -1 becomes 0 and 1 becomes 1.
Matrix4x4 ShadowMap::Lookup(const Matrix4x4& sunViewProjection) {
    const Matrix4x4 bias = glm::translate(Matrix4x4(1), Vector3{0.5f, 0.5f, 0.5f}) *
                           glm::scale(Matrix4x4(1), Vector3{0.5f, 0.5f, 0.5f});
    return bias * sunViewProjection;
}

}  // namespace engine
