// The cabin seen from the interior camera: whatever way it looks, it sees the cabin's own
// faces or out through the glass, never the sky or the ground through the roof, the pillars or
// the floor.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "content/cars/CarLibrary.h"
#include "platform/testing/TestWorld.h"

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
    // The nearest triangle on the ray.
    std::optional<Hit> Cast(const Vector3& from, const Vector3& dir) const {
        std::optional<Hit> best;
        for (size_t i = 0; i < corners.size(); i += 3) {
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
            best = Hit{d, glass[i / 3], glm::dot(glm::cross(e1, e2), dir) < 0};
        }
        return best;
    }
};

class Cabin : public ::testing::TestWithParam<int> {};

std::string CarName(const ::testing::TestParamInfo<int>& info) {
    return content::CarModels()[info.param].name;
}

}  // namespace

TEST_P(Cabin, SeenFromTheInteriorCameraIsClosedBarItsGlass) {
    engine::TestWorld world;
    const content::CarAssets& a = CarLibrary::Current().Car(GetParam());
    const Vector3 eye = a.interior.anchor;
    // The workshop's interior view: 30 degrees down, 70 degrees high, 16:9.
    const float pitch = 30 * engine::kDeg2Rad, half = std::tan(35 * engine::kDeg2Rad);
    const Vector3 forward{0, -std::sin(pitch), std::cos(pitch)};
    const Vector3 up{0, std::cos(pitch), std::sin(pitch)}, right{1, 0, 0};
    Triangles seen;
    seen.Add(*a.shell.body, {0, 0, 0}, content::BodyShell::kGlass);
    if (a.shell.flagWindow) seen.Add(*a.shell.flagWindow, {0, 0, 0}, 0);
    seen.Add(*a.interior.mesh, a.interior.anchor, -1);
    int holes = 0;
    for (int row = 0; row < 9; ++row)
        for (int col = 0; col < 16; ++col) {
            const float x = (2 * (col + 0.5f) / 16 - 1) * half * 16 / 9;
            const float y = (1 - 2 * (row + 0.5f) / 9) * half;
            const Vector3 dir = glm::normalize(forward + right * x + up * y);
            const std::optional<Hit> hit = seen.Cast(eye, dir);
            const bool closed = hit && (hit->glass || hit->facing);
            holes += !closed;
            EXPECT_TRUE(closed) << "ray " << col << ", " << row
                                << (hit ? " meets a face turned away" : " meets nothing");
        }
    EXPECT_EQ(holes, 0);
}

INSTANTIATE_TEST_SUITE_P(Cars, Cabin, ::testing::Range(0, CarLibrary::kCarCount), CarName);
