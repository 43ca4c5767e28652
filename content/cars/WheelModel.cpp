#include "content/cars/WheelModel.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/cars/MeshBuilder.h"

namespace content {

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kPi = 3.14159265f;
// Points round the wheel: the rim's shaped face needs them fine, the hub, the tyre and the
// inner side do not (a wheel is drawn several times a car, so its triangles count).
constexpr int kFaceAround = 96;
constexpr int kAround = 48;
constexpr float kFace = 0.33f;  // the rim's face, along the axle
constexpr float kHoleDepth = 0.15f;

float Smoothstep(float a, float b, float v) {
    const float t = std::clamp((v - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Arc distance from angle `theta` at radius r to the nearest of n spokes at `offset`.
float SpokeDistance(float theta, float r, int n, float offset) {
    const float period = 2 * kPi / float(n);
    float f = std::fmod(theta - offset, period);
    if (f < 0) f += period;
    return std::min(f, period - f) * r;
}

// How a rim style shapes the face: 1 where there is metal, 0 where it opens to the dark.
struct RimShape {
    RimStyle style;
    float outer;  // the face's outer radius

    // t: 0 at the hub to 1 at the face's outer ring.
    float Metal(float r, float theta) const {
        const float t = std::clamp((r - 0.24f) / (outer - 0.27f), 0.0f, 1.0f);
        constexpr float e = 0.012f;  // softness of the edges
        auto spoke = [&](float d, float halfWidth) {
            return Smoothstep(halfWidth + e, halfWidth - e, d);
        };
        auto hole = [&](int n, float at, float size) {
            const float dr = r - at;
            const float da = SpokeDistance(theta, r, n, 0);
            return Smoothstep(size - e, size + e, std::sqrt(dr * dr + da * da));
        };
        switch (style) {
            case RimStyle::Steel:
                return hole(6, 0.52f * outer, 0.06f);
            case RimStyle::Hubcap:
                return 1;
            case RimStyle::TruckDisc:
                return hole(10, 0.62f * outer, 0.045f);
            case RimStyle::Dish:
                return hole(8, 0.74f * outer, 0.05f);
            case RimStyle::FiveSpoke:
                return spoke(SpokeDistance(theta, r, 5, 0), 0.05f + 0.03f * (1 - t));
            case RimStyle::SplitSpoke: {
                const float split = 0.1f * Smoothstep(0.3f, 0.6f, t);
                return std::max(spoke(SpokeDistance(theta, r, 5, split), 0.028f),
                                spoke(SpokeDistance(theta, r, 5, -split), 0.028f));
            }
            case RimStyle::Turbine:
                return spoke(SpokeDistance(theta, r, 12, 0.6f * t), 0.02f);
            case RimStyle::Mesh:
                return std::max(spoke(SpokeDistance(theta, r, 10, 0.45f * t), 0.016f),
                                spoke(SpokeDistance(theta, r, 10, -0.45f * t), 0.016f));
            case RimStyle::ThreeBlade:
                return spoke(SpokeDistance(theta, r, 3, 0.35f * t), 0.11f * (1 - 0.4f * t));
            case RimStyle::TenSpoke:
                return spoke(SpokeDistance(theta, r, 10, 0), 0.022f);
            case RimStyle::Star:
                return spoke(SpokeDistance(theta, r, 6, 0), 0.075f * (1 - 0.75f * t) + 0.012f);
        }
        return 1;
    }

    // Ribs pressed into a plain hubcap.
    float Relief(float r, float theta) const {
        if (style != RimStyle::Hubcap) return 0;
        const float d = SpokeDistance(theta, r, 12, 0);
        return r > 0.25f && r < outer - 0.05f ? -0.012f * Smoothstep(0.02f, 0.0f, d) : 0.0f;
    }
};

}  // namespace

std::shared_ptr<engine::Mesh> MakeWheelMesh(RimStyle style, const std::string& name) {
    const bool stock =
        style == RimStyle::Steel || style == RimStyle::Hubcap || style == RimStyle::TruckDisc;
    const float rim = stock ? 0.62f : 0.70f;  // the tyre's inner radius
    // Tyre cross-section: a rounded rectangle (superellipse) from the outer bead over the
    // tread to the inner bead.
    const float a = 0.5f, b = 0.5f * (1 - rim), c = 0.5f * (1 + rim);
    const float start = -0.88f;  // the bead, where the section meets the rim
    auto tyre = [&](float phi) {
        auto power = [](float v) { return std::copysign(std::sqrt(std::abs(v)), v); };
        return Vector2(a * power(std::cos(phi)), c + b * power(std::sin(phi)));
    };
    const Vector2 bead = tyre(start);
    const float outer = bead.y - 0.07f;
    const RimShape shape{style, outer};

    // One profile, (axial x, radius), from the middle of the face out over the tyre and back
    // in across the inner side; each row goes round the axle.
    struct Row {
        float x, r;
        bool face;  // shaped by the rim style
        int part;   // 0 rubber, 1 rim
    };
    std::vector<Row> rows;
    const float cap = stock ? 0.035f : 0.025f;
    for (float r : {0.03f, 0.07f, 0.11f})
        rows.push_back({kFace + cap * (1 - (r / 0.12f) * (r / 0.12f)), r, false, 1});
    for (float r : {0.15f, 0.2f})
        rows.push_back({kFace + 0.01f, r, false, 1});
    constexpr int kSpokeRows = 12;
    for (int k = 0; k < kSpokeRows; ++k)
        rows.push_back({kFace, 0.24f + (outer - 0.27f) * float(k) / (kSpokeRows - 1), true, 1});
    rows.push_back({kFace, outer, false, 1});
    rows.push_back({0.40f, 0.5f * (outer + bead.y), false, 1});
    rows.push_back({0.43f, bead.y, false, 1});
    constexpr int kTyreRows = 17;  // odd: the middle row is the tread at radius 1
    for (int k = 0; k < kTyreRows; ++k) {
        const Vector2 p = tyre(start + (kPi - 2 * start) * float(k) / (kTyreRows - 1));
        rows.push_back({p.x, p.y, false, 0});
    }
    for (float f : {0.7f, 0.35f, 0.07f})
        rows.push_back({-0.40f, bead.y * f, false, 0});

    MeshBuilder m(2);
    // Round the axle: y = r cos, z = -r sin, so that rows facing out of the wheel come out
    // of the grid facing out. The shaped face and the ring round it go round finely.
    const int count = static_cast<int>(rows.size());
    std::vector<int> firstOf(rows.size()), around(rows.size());
    for (int i = 0; i < count; ++i) {
        const Row& row = rows[size_t(i)];
        const bool fine = row.face || (i > 0 && rows[size_t(i - 1)].face);
        around[size_t(i)] = fine ? kFaceAround : kAround;
        firstOf[size_t(i)] = m.vertexCount();
        for (int j = 0; j < around[size_t(i)]; ++j) {
            const float theta = 2 * kPi * float(j) / float(around[size_t(i)]);
            float x = row.x;
            if (row.face) x -= kHoleDepth * (1 - shape.Metal(row.r, theta));
            x += shape.Relief(row.r, theta);
            m.AddVertex({x, row.r * std::cos(theta), -row.r * std::sin(theta)},
                        {float(j) / float(around[size_t(i)]), row.r});
        }
    }
    const auto at = [&](int i, int j) {
        const int n = around[size_t(i)];
        return firstOf[size_t(i)] + j % n;
    };
    static_assert(kFaceAround == 2 * kAround, "a coarse row meets a fine one two to one");
    for (int i = 0; i + 1 < count; ++i) {
        const Row &a = rows[size_t(i)], &b = rows[size_t(i + 1)];
        const int part = std::min(a.part, b.part);
        const int na = around[size_t(i)], nb = around[size_t(i + 1)];
        if (na == nb) {
            for (int j = 0; j < na; ++j) {
                int quadPart = part;
                if (a.face || b.face) {
                    const float t0 = 2 * kPi * float(j) / float(na);
                    const float t1 = 2 * kPi * float(j + 1) / float(na);
                    const float metal = 0.25f * (shape.Metal(a.r, t0) + shape.Metal(a.r, t1) +
                                                 shape.Metal(b.r, t0) + shape.Metal(b.r, t1));
                    if (metal < 0.5f) quadPart = 0;
                }
                m.AddQuad(quadPart, at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j));
            }
        } else if (na < nb) {  // coarse inside, fine outside: two fine steps to each coarse one
            for (int j = 0; j < na; ++j) {
                m.AddTriangle(part, at(i, j), at(i + 1, 2 * j + 1), at(i + 1, 2 * j));
                m.AddTriangle(part, at(i, j), at(i, j + 1), at(i + 1, 2 * j + 1));
                m.AddTriangle(part, at(i, j + 1), at(i + 1, 2 * j + 2), at(i + 1, 2 * j + 1));
            }
        } else {  // fine inside, coarse outside
            for (int j = 0; j < nb; ++j) {
                m.AddTriangle(part, at(i, 2 * j), at(i, 2 * j + 1), at(i + 1, j));
                m.AddTriangle(part, at(i, 2 * j + 1), at(i + 1, j + 1), at(i + 1, j));
                m.AddTriangle(part, at(i, 2 * j + 1), at(i, 2 * j + 2), at(i + 1, j + 1));
            }
        }
    }
    // The hub's middle and the inner side's middle.
    const int front = m.AddVertex({kFace + cap, 0, 0}, {0.5f, 0});
    for (int j = 0; j < kAround; ++j)
        m.AddTriangle(1, front, at(0, j + 1), at(0, j));
    const int back = m.AddVertex({-0.40f, 0, 0}, {0.5f, 0});
    for (int j = 0; j < kAround; ++j)
        m.AddTriangle(0, back, at(count - 1, j), at(count - 1, j + 1));
    return std::move(m).Build(name);
}

}  // namespace content
