#pragma once
// The frame's lines, trails and particles as camera-facing triangles, gathered into one
// vertex buffer and drawn in a few calls (one per texture), blended over the scene.
#include <epoxy/gl.h>

#include <memory>
#include <vector>

#include "platform/graphics/Texture.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace engine {

class GlProgram;
class GpuTextures;
class LineRenderer;
class ParticleSystem;
class TrailRenderer;

class EffectBatch {
public:
    EffectBatch();
    ~EffectBatch();
    EffectBatch(const EffectBatch&) = delete;
    EffectBatch& operator=(const EffectBatch&) = delete;

    // Starts a new set for a camera at `eye` whose right and up are given.
    void Begin(const Vector3& eye, const Vector3& right, const Vector3& up);
    void Add(const LineRenderer& line);
    void Add(const TrailRenderer& trail, float now);
    void Add(const ParticleSystem& particles);
    bool empty() const { return vertices_.empty(); }

    // Draws what was added; returns the number of draw calls.
    int Draw(GlProgram& program, GpuTextures& textures, int textureCap);

private:
    struct Vertex {
        Vector3 position;
        Color color;
        Vector2 uv;
    };
    struct Run {
        std::shared_ptr<Texture> texture;
        bool round;
        size_t first, count;
    };
    // A ribbon through points, facing the camera; width and colour per point.
    void Ribbon(const std::vector<Vector3>& points, const std::vector<float>& widths,
                const std::vector<Color>& colors, const std::shared_ptr<Texture>& texture);
    void Open(const std::shared_ptr<Texture>& texture, bool round);

    Vector3 eye_{0, 0, 0}, right_{1, 0, 0}, up_{0, 1, 0};
    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
    GLuint vao_ = 0, vbo_ = 0;
    size_t capacity_ = 0;
};

}  // namespace engine
