// The built-in cars in the physics world: each stands on its wheels and drives, and a body
// dents where it is hit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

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

class EveryCarDrives : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(EveryCarDrives, ItRestsOnItsWheelsAndAcceleratesForwards) {
    CarTestGround g;
    const CarParts car = CarLibrary::Current().BuildCar(GetParam(), nullptr, {.driving = true});
    g.world.Advance(1);  // settles on its springs
    const int wheels = car.assets->moreWheels ? 6 : 4;
    ASSERT_EQ(car.vehicle->wheelCount(), wheels);
    for (int i = 0; i < wheels; ++i)
        EXPECT_TRUE(car.vehicle->WheelOnGround(i)) << "wheel " << i;
    EXPECT_NEAR(car.root->transform().position().y, 0, 0.1f);
    EXPECT_LT(glm::length(car.rigidbody->velocity()), 0.2f);

    g.input->SetAxis("Vertical", 1);
    g.world.Advance(2.5);
    const Vector3 v = car.rigidbody->velocity();
    EXPECT_GT(v.z, 2.5f);
    EXPECT_LT(std::abs(v.x), 0.2f);
    // Still upright, still on its wheels.
    EXPECT_GT(car.root->transform().up().y, 0.99f);
    for (int i = 0; i < wheels; ++i)
        EXPECT_TRUE(car.vehicle->WheelOnGround(i)) << "wheel " << i;
}

TEST_P(EveryCarDrives, DrivenIntoAWallAt50KmhItStaysOnItsWheelsAndItsFrontCrumples) {
    CarTestGround g;
    const CarParts car = CarLibrary::Current().BuildCar(GetParam(), nullptr, {.driving = true});
    const content::BodyProfile profile(car.assets->model->design);
    const float nose = profile.front();
    auto wall = g.world.Create("Wall");
    wall->transform().SetPosition({0, 1.5f, nose + 6});
    wall->AddComponent<engine::BoxCollider>()->size = {8, 3, 1};
    g.world.Advance(1);
    auto& deformer = *car.deformer;
    ASSERT_TRUE(deformer.deformChunks && !deformer.deformChunks->empty());
    const std::vector<Vector3> before = deformer.currentVertices;

    car.rigidbody->SetVelocity({0, 0, 50 / 3.6f});
    g.input->SetAxis("Vertical", 1);
    float steepest = 0;  // the most the car tilted, in degrees
    for (int i = 0; i < 150; ++i) {
        g.world.Frame();
        const float up = std::clamp(car.root->transform().up().y, -1.0f, 1.0f);
        steepest = std::max(steepest, std::acos(up) * engine::kRad2Deg);
    }
    EXPECT_LT(steepest, 3.0f);  // it stays down: its tail does not rise
    EXPECT_GT(car.root->transform().up().y, 0.99f);
    EXPECT_LT(car.root->transform().position().z, 6);  // it did not climb over
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(car.vehicle->WheelOnGround(i)) << "wheel " << i;

    // Dented in front and pushed back, the tail left as it was.
    int front = 0, back = 0;
    for (size_t k = 0; k < before.size(); ++k) {
        const Vector3 d = deformer.currentVertices[k] - before[k];
        if (d == Vector3(0, 0, 0)) continue;
        if (before[k].z < 0) {
            ++back;
            continue;
        }
        ++front;
        EXPECT_LT(d.z, 0.01f) << "vertex " << k;
    }
    EXPECT_GT(front, 10);
    EXPECT_EQ(back, 0);
}

INSTANTIATE_TEST_SUITE_P(Cars, EveryCarDrives, ::testing::Range(0, CarLibrary::kCarCount), CarName);

TEST(CarBody, ABlockDroppedOnTheBonnetDentsItAndTheStickerSheetWithIt) {
    CarTestGround g;
    const CarParts car = CarLibrary::Current().BuildCar(0, nullptr, {.driving = true});
    g.world.Advance(0.5);
    auto& deformer = *car.deformer;
    for (int i = 0; i < 50 && (!deformer.deformChunks || deformer.deformChunks->empty()); ++i)
        g.world.Frame();
    ASSERT_TRUE(deformer.deformChunks && !deformer.deformChunks->empty());
    const std::vector<Vector3> before = deformer.currentVertices;

    // A 300 kg block falling 1.5 m onto the middle of the bonnet.
    const content::BodyProfile profile(car.assets->model->design);
    const float z = 0.5f * (profile.bonnet().from + profile.bonnet().to);
    auto block = g.world.Create("Block");
    block->transform().SetPosition({0, profile.Top(z) + 1.6f, z});
    block->AddComponent<engine::BoxCollider>()->size = {0.3f, 0.3f, 0.3f};
    block->AddComponent<engine::Rigidbody>()->mass = 300;
    int moved = 0;
    for (int i = 0; i < 100 && moved == 0; ++i) {
        g.world.Frame();
        moved = 0;
        for (size_t k = 0; k < before.size(); ++k)
            moved += deformer.currentVertices[k] != before[k];
    }
    g.world.Frames(3);
    ASSERT_GT(moved, 0) << "no dent";

    // Pushed down, near where it landed; the sticker sheet's vertices moved along.
    const auto& shell = car.assets->shell;
    std::vector<bool> sheet(before.size(), false);
    for (int i : shell.body->GetTriangles(shell.sticker))
        sheet[i] = true;
    int sheetMoved = 0;
    for (size_t k = 0; k < before.size(); ++k) {
        const Vector3 d = deformer.currentVertices[k] - before[k];
        if (d == Vector3(0, 0, 0)) continue;
        EXPECT_LT(d.y, 0) << "vertex " << k;
        EXPECT_LT(std::abs(before[k].z - z), 0.6f) << "vertex " << k;
        sheetMoved += sheet[k];
    }
    EXPECT_GT(sheetMoved, 0);
    EXPECT_EQ(deformer.deformingMesh->vertices(), deformer.currentVertices);
}
