/*
 * Builds camera-facing triangles on the CPU for lines, trails and particles, then uploads and
 * draws them together. Begin stores the camera's position and axes and empties the set, so each
 * Add must follow the Begin of its camera. Lines and trails are reduced to points, widths and
 * colours for one shared ribbon builder, while particles become quads. Neighbouring additions with
 * the same texture and roundness share a run, and Draw issues the runs in the order they were
 * added, without sorting by depth.
 */
#include "platform/window/EffectBatch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/core/SceneObject.h"
#include "platform/graphics/LineRenderer.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/graphics/TrailRenderer.h"
#include "platform/window/GlProgram.h"
#include "platform/window/GpuTextures.h"

namespace engine {

namespace {

Color Times(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

std::shared_ptr<Material> MaterialOf(const Renderer& r) {
    return r.sharedMaterial();
}
Color TintOf(const std::shared_ptr<Material>& m) {
    return m ? m->color() : Color::white();
}
std::shared_ptr<Texture> TextureOf(const std::shared_ptr<Material>& m) {
    return m ? m->mainTexture() : nullptr;
}

// A well-mixed 32-bit hash (a particle's own random numbers from its seed).
uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}
// Keeps the top 24 bits of the hash, which a float holds exactly, so the result lies in [0, 1) and
// never rounds up to 1.
float Unit(uint32_t x) {
    return float(Hash(x) >> 8) / float(1u << 24);
}

}  // namespace

EffectBatch::EffectBatch() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array remembers vbo_ with these pointers, so Draw can give the buffer new storage
    // without setting them again.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    for (GLuint i = 0; i < 3; ++i)
        glEnableVertexAttribArray(i);
    glBindVertexArray(0);
}

EffectBatch::~EffectBatch() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void EffectBatch::Begin(const Vector3& eye, const Vector3& right, const Vector3& up) {
    eye_ = eye;
    right_ = right;
    up_ = up;
    vertices_.clear();
    runs_.clear();
}

// Joins only the last run, which keeps the drawing order. A new run has count 0, so the caller
// must set the count from the run's first vertex after appending.
void EffectBatch::Open(const std::shared_ptr<Texture>& texture, bool round) {
    if (!runs_.empty() && runs_.back().texture == texture && runs_.back().round == round) return;
    runs_.push_back({texture, round, vertices_.size(), 0});
}

void EffectBatch::Ribbon(const std::vector<Vector3>& points, const std::vector<float>& widths,
                         const std::vector<Color>& colors,
                         const std::shared_ptr<Texture>& texture) {
    const size_t n = points.size();
    if (n < 2) return;
    Open(texture, false);
    std::vector<Vector3> side(n);
    for (size_t i = 0; i < n; ++i) {
        // Taken from the previous to the next point, one-sided at the ends, so that neighbouring
        // segments share an edge at their joint.
        const Vector3 along = points[std::min(i + 1, n - 1)] - points[i > 0 ? i - 1 : 0];
        Vector3 s = glm::cross(along, eye_ - points[i]);
        const float len = glm::length(s);
        // Coinciding points, or a line aimed straight at the eye, give a cross product near zero;
        // the camera's right replaces it.
        s = len > 1e-6f ? s / len : right_;
        side[i] = s * (widths[i] * 0.5f);
    }
    for (size_t i = 0; i + 1 < n; ++i) {
        const float u0 = float(i) / float(n - 1), u1 = float(i + 1) / float(n - 1);
        const Vertex a{points[i] - side[i], colors[i], {u0, 0}};
        const Vertex b{points[i] + side[i], colors[i], {u0, 1}};
        const Vertex c{points[i + 1] - side[i + 1], colors[i + 1], {u1, 0}};
        const Vertex d{points[i + 1] + side[i + 1], colors[i + 1], {u1, 1}};
        // Two triangles per segment: three points give 12 vertices, with u running 0, 0.5, 1 by
        // point index, not by length.
        vertices_.insert(vertices_.end(), {a, b, c, c, b, d});
    }
    runs_.back().count = vertices_.size() - runs_.back().first;
}

void EffectBatch::Add(const LineRenderer& line) {
    std::vector<Vector3> points = line.positions();
    if (points.size() < 2) return;
    if (!line.useWorldSpace) {
        const Matrix4x4 m = line.transform().localToWorldMatrix();
        for (Vector3& p : points)
            p = MultiplyPoint(m, p);
    }
    // Repeating the first point closes the loop: 4 points become 5, t steps by 0.25, and the
    // repeated point takes the end width and colour.
    if (line.loop) points.push_back(points.front());
    const auto material = MaterialOf(line);
    const Color tint = TintOf(material);
    std::vector<float> widths(points.size());
    std::vector<Color> colors(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        const float t = float(i) / float(points.size() - 1);
        widths[i] = line.startWidth + (line.endWidth - line.startWidth) * t;
        colors[i] = Times(Lerp(line.startColor, line.endColor, t), tint);
    }
    Ribbon(points, widths, colors, TextureOf(material));
}

void EffectBatch::Add(const TrailRenderer& trail, float now) {
    // From the object (the trail's start) back to its oldest point.
    std::vector<Vector3> points{trail.transform().position()};
    std::vector<float> ages{0};
    for (auto it = trail.points().rbegin(); it != trail.points().rend(); ++it) {
        points.push_back(it->position);
        ages.push_back(now - it->time);
    }
    // The check on time also guards the division by it below.
    if (points.size() < 2 || trail.time <= 0) return;
    const auto material = MaterialOf(trail);
    const Color tint = TintOf(material);
    std::vector<float> widths(points.size());
    std::vector<Color> colors(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        // Progress follows age, not point index: with a time of 2, a point aged 0.5 gets t = 0.25.
        // Older points than time keep the end width and colour.
        const float t = std::clamp(ages[i] / trail.time, 0.0f, 1.0f);
        widths[i] = trail.startWidth + (trail.endWidth - trail.startWidth) * t;
        colors[i] = Times(Lerp(trail.startColor, trail.endColor, t), tint);
    }
    Ribbon(points, widths, colors, TextureOf(material));
}

// Works out each particle's place anew from its seed and age. The emitter's present position and
// rotation are used, so living particles move and turn with it.
void EffectBatch::Add(const ParticleSystem& ps) {
    if (ps.particles().empty()) return;
    const auto texture = TextureOf(ps.material);
    Open(texture, texture == nullptr);
    const Color tint = Times(ps.startColor, TintOf(ps.material));
    const Transform& t = ps.transform();
    const Vector3 origin = t.position();
    const Quaternion rotation = t.rotation();
    // At 180 degrees cos(cone) is -1 and the directions cover the whole sphere; at 0 every
    // particle leaves along the emitter's up.
    const float cone = std::clamp(ps.spread, 0.0f, 180.0f) * kDeg2Rad;
    const Vector3 gravity{0, -9.81f * ps.gravityModifier, 0};
    const float life = std::max(ps.startLifetime, 1e-3f);
    for (const auto& p : ps.particles()) {
        // A direction within the cone about the emitter's up, evenly over the sphere cap.
        const float cosTheta = 1 - Unit(p.seed * 2 + 1) * (1 - std::cos(cone));
        const float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
        const float phi = Unit(p.seed * 2 + 2) * 6.2831853f;
        const Vector3 dir{sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)};
        const float speed = ps.startSpeed * (0.6f + 0.4f * Unit(p.seed * 3 + 7));
        const Vector3 at =
            origin + rotation * dir * (speed * p.age) + gravity * (0.5f * p.age * p.age);
        const float u = std::clamp(p.age / life, 0.0f, 1.0f);
        // Half the quad's side: a startSize of 2 gives a side of 1 at birth and 2 at the end of
        // life.
        const float half = ps.startSize * (0.5f + 0.5f * u) * 0.5f;
        Color c = tint;
        c.a *= 1 - u;
        const Vector3 r = right_ * half, up = up_ * half;
        const Vertex a{at - r - up, c, {0, 0}}, b{at + r - up, c, {1, 0}};
        const Vertex d{at - r + up, c, {0, 1}}, e{at + r + up, c, {1, 1}};
        vertices_.insert(vertices_.end(), {a, b, d, d, b, e});
    }
    runs_.back().count = vertices_.size() - runs_.back().first;
}

int EffectBatch::Draw(GlProgram& program, GpuTextures& textures, int textureCap) {
    if (vertices_.empty()) return 0;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const size_t bytes = vertices_.size() * sizeof(Vertex);
    // Storage at least doubles when it grows: with 1000 bytes held, a need of 1100 allocates 2000.
    if (bytes > capacity_) {
        capacity_ = std::max(bytes, capacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), vertices_.data());
    glActiveTexture(GL_TEXTURE0);
    program.Set("uTex", 0);
    int calls = 0;
    for (const Run& run : runs_) {
        if (run.count == 0) continue;
        glBindTexture(GL_TEXTURE_2D, textures.Sampled(run.texture, textureCap));
        program.Set("uRound", run.round ? 1 : 0);
        glDrawArrays(GL_TRIANGLES, GLint(run.first), GLsizei(run.count));
        ++calls;
    }
    glBindVertexArray(0);
    return calls;
}

}  // namespace engine
