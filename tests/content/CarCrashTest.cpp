// The built-in cars crashing: driven into a wall a body dents visibly at 50 km/h and its
// front crumples at 100 km/h, bumpers and lamps with it, never into the cabin; a hard landing
// pushes the underside in and nothing out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/cars/BodyProfile.h"
#include "content/cars/CarLibrary.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/testing/TestWorld.h"
#include "tests/content/CarTestGround.h"

using content::CarLibrary;
using content::CarParts;
using engine::Vector3;

namespace {

// Flat ground in a run that repeats exactly: partitions and dents land on fixed frames.
// Frames until the body has dented (at most `limit`), then a few more for the dents started
// in the same frames.
bool UntilDented(CarTestGround& g, const MeshDeformer::MeshDeformer& deformer,
                 const std::vector<Vector3>& before, int limit) {
    for (int i = 0; i < limit; ++i) {
        g.world.Frame();
        if (deformer.currentVertices != before) {
            g.world.Frames(2);
            return true;
        }
    }
    return false;
}

// The vertices of one sub-mesh.
std::vector<bool> VerticesOf(const engine::Mesh& mesh, int subMesh) {
    std::vector<bool> in(mesh.vertexCount(), false);
    for (int i : mesh.GetTriangles(subMesh))
        in[i] = true;
    return in;
}

struct WallHit {
    int car;
    float kmh;
    float leastDepth;  // the deepest vertex moves at least this far (m)
};

std::string RowName(const ::testing::TestParamInfo<WallHit>& info) {
    return content::CarModels()[info.param.car].name + "At" + std::to_string(int(info.param.kmh));
}

class IntoAWall : public ::testing::TestWithParam<WallHit> {};

}  // namespace

// One run per row: the car already at speed a metre before a wall.
TEST_P(IntoAWall, TheFrontDentsWithItsBumperAndStopsShortOfTheCabin) {
    const WallHit row = GetParam();
    CarTestGround g{true};
    const CarParts car = CarLibrary::Current().BuildCar(row.car, nullptr, {.driving = true});
    const content::BodyProfile profile(car.assets->model->design);
    auto wall = g.world.Create("Wall");
    wall->transform().SetPosition({0, 1.5f, profile.front() + 1.5f});
    wall->AddComponent<engine::BoxCollider>()->size = {8, 3, 1};
    g.world.Frames(5);  // down on its springs
    const MeshDeformer::MeshDeformer& deformer = *car.deformer;
    const std::vector<Vector3> before = deformer.currentVertices;
    car.rigidbody->SetVelocity({0, 0, row.kmh / 3.6f});
    ASSERT_TRUE(UntilDented(g, deformer, before, 20)) << "no dent";

    const std::vector<bool> bumper =
        VerticesOf(*deformer.baseMesh, car.assets->shell.details + content::Details::kBumpers);
    const float cabin = profile.windscreenBase();  // the dashboard's face
    float depth = 0, bumperDepth = 0;
    for (size_t k = 0; k < before.size(); ++k) {
        const Vector3 now = deformer.currentVertices[k];
        const float moved = glm::length(now - before[k]);
        depth = std::max(depth, moved);
        if (bumper[k] && before[k].z > 0) bumperDepth = std::max(bumperDepth, moved);
        if (before[k].z > cabin)
            EXPECT_GT(now.z, cabin) << "vertex " << k << " into the cabin";
        else
            EXPECT_EQ(now, before[k]) << "vertex " << k << " of the cabin moved";
    }
    EXPECT_GT(depth, row.leastDepth);
    // The bumper goes in with the nose rather than hiding it.
    EXPECT_GT(bumperDepth, 0.5f * depth);
}

INSTANTIATE_TEST_SUITE_P(
    Cars, IntoAWall,
    ::testing::Values(WallHit{0, 50, 0.1f}, WallHit{1, 50, 0.1f}, WallHit{2, 50, 0.1f},
                      WallHit{3, 50, 0.1f}, WallHit{4, 50, 0.1f}, WallHit{5, 50, 0.1f},
                      WallHit{6, 50, 0.1f}, WallHit{7, 50, 0.1f}, WallHit{8, 50, 0.1f},
                      WallHit{9, 50, 0.1f}, WallHit{10, 50, 0.1f}, WallHit{11, 50, 0.1f},
                      // At 100 km/h a car's front crumples; a bus's flat front less.
                      WallHit{0, 100, 0.5f}, WallHit{5, 100, 0.5f}, WallHit{9, 100, 0.5f},
                      WallHit{10, 100, 0.2f}),
    RowName);

namespace {

class HardLanding : public ::testing::TestWithParam<int> {};

}  // namespace

// Off a ramp and down 1.5 m tail first at 12 m/s: the underside scrapes along the ground as
// it lands. What comes up at it may push it in; the speed along the ground rubs and must not
// drag the tail's corners out backwards as spikes.
TEST_P(HardLanding, LeavesNothingStickingOutOfTheBody) {
    CarTestGround g{true};
    const CarParts car = CarLibrary::Current().BuildCar(
        GetParam(), nullptr,
        {.driving = true, .position = {0, 1.5f, 0}, .rotation = engine::AngleAxis(6, {1, 0, 0})});
    g.world.Frame();
    const MeshDeformer::MeshDeformer& deformer = *car.deformer;
    const std::vector<Vector3> before = deformer.currentVertices;
    car.rigidbody->SetVelocity({0, 0, 12});
    g.world.Frames(45);
    ASSERT_LT(car.root->transform().position().y, 0.3f) << "still in the air";

    const engine::Bounds body = deformer.baseMesh->bounds();
    for (size_t k = 0; k < before.size(); ++k) {
        const Vector3 now = deformer.currentVertices[k], d = now - before[k];
        if (d == Vector3(0, 0, 0)) continue;
        EXPECT_GT(d.y, 0) << "vertex " << k << " pushed down";
        EXPECT_LT(std::abs(d.z), 0.1f * d.y + 1e-4f) << "vertex " << k << " dragged along";
        for (int a = 0; a < 3; ++a)
            EXPECT_TRUE(now[a] >= body.min()[a] - 1e-3f && now[a] <= body.max()[a] + 1e-3f)
                << "vertex " << k << " out of the body";
    }
}

INSTANTIATE_TEST_SUITE_P(Cars, HardLanding, ::testing::Values(0, 8, 9), CarName);
