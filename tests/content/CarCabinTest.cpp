// The cabin seen from the interior camera: whatever way it looks, it sees the cabin's own
// faces or out through the glass, never the sky or the ground through the roof, the pillars or
// the floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "content/cars/CarLibrary.h"
#include "platform/testing/TestWorld.h"
#include "tests/content/CarTestGround.h"

using content::CarLibrary;
using engine::Vector3;

namespace {

struct Hit {
    float distance;
    bool glass;   // seen through
    bool facing;  // drawn: the face turns towards the camera
};

// Triangles to cast rays at, each knowing whether it is glass.
struct Triangles {
    std::vector<Vector3> corners;  // three a triangle
    std::vector<bool> glass;
    void Add(const engine::Mesh& mesh, const Vector3& offset, int glassSubMesh) {
        for (int sub = 0; sub < mesh.subMeshCount(); ++sub)
            for (int i : mesh.GetTriangles(sub)) {
                corners.push_back(mesh.vertices()[i] + offset);
                if (corners.size() % 3 == 0) glass.push_back(sub == glassSubMesh);
            }
    }
    // The nearest of the triangles `candidates` on the ray.
    std::optional<Hit> Cast(const Vector3& from, const Vector3& dir,
                            const std::vector<size_t>& candidates) const {
        std::optional<Hit> best;
        for (const size_t t : candidates) {
            const size_t i = 3 * t;
            const Vector3 a = corners[i], e1 = corners[i + 1] - a, e2 = corners[i + 2] - a;
            const Vector3 p = glm::cross(dir, e2);
            const float det = glm::dot(e1, p);
            if (std::abs(det) < 1e-12f) continue;
            const Vector3 s = from - a;
            const float u = glm::dot(s, p) / det;
            if (u < 0 || u > 1) continue;
            const Vector3 q = glm::cross(s, e1);
            const float w = glm::dot(dir, q) / det;
            if (w < 0 || u + w > 1) continue;
            const float d = glm::dot(e2, q) / det;
            if (d <= 1e-4f || (best && best->distance <= d)) continue;
            best = Hit{d, glass[t], glm::dot(glm::cross(e1, e2), dir) < 0};
        }
        return best;
    }
};

// The camera's grid of rays: 16 x 9 across a view 70 degrees high, 16:9. Each triangle is
// listed for the rays whose place on the image plane its projection's box covers, so a ray
// is cast only at what can lie on it; a triangle reaching behind the eye is listed for all.
struct RayGrid {
    static constexpr int kColumns = 16, kRows = 9;
    Vector3 eye, forward, up, right;
    float half;  // the tangent of half the view's height

    Vector3 Direction(int col, int row) const {
        return glm::normalize(forward + right * X(col) + up * Y(row));
    }
    float X(int col) const { return (2 * (col + 0.5f) / kColumns - 1) * half * kColumns / kRows; }
    float Y(int row) const { return (1 - 2 * (row + 0.5f) / kRows) * half; }

    std::vector<std::vector<size_t>> Candidates(const Triangles& seen) const {
        std::vector<std::vector<size_t>> rays(kColumns * kRows);
        for (size_t t = 0; 3 * t < seen.corners.size(); ++t) {
            float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
            bool behind = false;
            for (size_t k = 0; k < 3; ++k) {
                const Vector3 v = seen.corners[3 * t + k] - eye;
                const float depth = glm::dot(v, forward);
                if (depth <= 1e-3f) {
                    behind = true;
                    break;
                }
                const float x = glm::dot(v, right) / depth, y = glm::dot(v, up) / depth;
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y),
                y1 = std::max(y1, y);
            }
            for (int row = 0; row < kRows; ++row)
                for (int col = 0; col < kColumns; ++col)
                    if (behind || (X(col) >= x0 && X(col) <= x1 && Y(row) >= y0 && Y(row) <= y1))
                        rays[row * kColumns + col].push_back(t);
        }
        return rays;
    }
};

class Cabin : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(Cabin, SeenFromTheInteriorCameraIsClosedBarItsGlass) {
    engine::TestWorld world;
    const content::CarAssets& a = CarLibrary::Current().Car(GetParam());
    // The workshop's interior view: 30 degrees down, 70 degrees high, 16:9.
    const float pitch = 30 * engine::kDeg2Rad;
    const RayGrid grid{a.interior.anchor,
                       {0, -std::sin(pitch), std::cos(pitch)},
                       {0, std::cos(pitch), std::sin(pitch)},
                       {1, 0, 0},
                       std::tan(35 * engine::kDeg2Rad)};
    Triangles seen;
    seen.Add(*a.shell.body, {0, 0, 0}, content::BodyShell::kGlass);
    if (a.shell.flagWindow) seen.Add(*a.shell.flagWindow, {0, 0, 0}, 0);
    seen.Add(*a.interior.mesh, a.interior.anchor, -1);
    const std::vector<std::vector<size_t>> candidates = grid.Candidates(seen);
    int holes = 0;
    for (int row = 0; row < RayGrid::kRows; ++row)
        for (int col = 0; col < RayGrid::kColumns; ++col) {
            const std::optional<Hit> hit = seen.Cast(grid.eye, grid.Direction(col, row),
                                                     candidates[row * RayGrid::kColumns + col]);
            const bool closed = hit && (hit->glass || hit->facing);
            holes += !closed;
            EXPECT_TRUE(closed) << "ray " << col << ", " << row
                                << (hit ? " meets a face turned away" : " meets nothing");
        }
    EXPECT_EQ(holes, 0);
}

INSTANTIATE_TEST_SUITE_P(Cars, Cabin, ::testing::Range(0, CarLibrary::kCarCount), CarName);
