#include "shell/CameraMovement.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Transform.h"
#include "tests/shell/ShellTestWorld.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Frames of a quarter second and a speed of 4: one pixel of finger travel is one unit.
struct CameraMovementTest : ::testing::Test {
    ShellTestWorld shell{0.25};
    engine::Ref<CameraMovement> pan;

    CameraMovementTest() {
        auto camera = shell.world.Create("Camera");
        camera->transform().SetPosition({1, 2, 3});
        pan = camera->AddComponent<CameraMovement>();
        pan->_speed = 4;
        pan->_radius = 5;
    }
    Vector3 at() const { return pan->transform().position(); }
    void Frame() { shell.world.Frame(); }
};

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(CameraMovementTest, OneMovingFingerPansAgainstTheDrag) {
    shell.input->BeginTouch(0, {100, 100});
    Frame();
    ExpectNear(at(), {1, 2, 3});  // a touch that begins moves nothing
    shell.input->MoveTouch(0, {102, 103});
    Frame();
    ExpectNear(at(), {-1, 2, 0});  // right moves to -x, up to -z, the height stays
    Frame();                       // the finger rests
    ExpectNear(at(), {-1, 2, 0});
    shell.input->EndTouch(0);
    Frame();
    ExpectNear(at(), {-1, 2, 0});
}

TEST_F(CameraMovementTest, TwoFingersNeverPan) {
    shell.input->BeginTouch(0, {100, 100});
    shell.input->BeginTouch(1, {500, 500});
    Frame();
    shell.input->MoveTouch(0, {102, 100});
    shell.input->MoveTouch(1, {502, 100});
    Frame();
    ExpectNear(at(), {1, 2, 3});
}

TEST(CameraMovementSphere, AStepOutOfTheSphereIsRefusedWithoutSliding) {
    struct Case {
        std::string what;
        Vector2 drag;
        Vector3 expected;
    };
    // The sphere is centred where the camera started, radius 5.
    const std::vector<Case> cases = {
        {"inside", {-4, 0}, {5, 2, 3}},
        {"exactly on the border", {-3, -4}, {1, 2, 3}},  // 3-4-5: distance 5, refused
        {"past the border", {-6, 0}, {1, 2, 3}},         // no slide to the edge either
    };
    for (const Case& c : cases) {
        ShellTestWorld shell2{0.25};
        auto camera = shell2.world.Create("Camera");
        camera->transform().SetPosition({1, 2, 3});
        auto p = camera->AddComponent<CameraMovement>();
        p->_speed = 4;
        p->_radius = 5;
        shell2.input->BeginTouch(0, {100, 100});
        shell2.world.Frame();
        shell2.input->MoveTouch(0, Vector2{100, 100} + c.drag);
        shell2.world.Frame();
        const Vector3 got = camera->transform().position();
        EXPECT_NEAR(got.x, c.expected.x, 1e-4f) << c.what;
        EXPECT_NEAR(got.z, c.expected.z, 1e-4f) << c.what;
    }
}

TEST_F(CameraMovementTest, TheSphereIsAroundTheTargetWhereItStoodAtTheStart) {
    auto target = shell.world.Create("Target");
    target->transform().SetPosition({10, 2, 3});
    pan->_target = &target->transform();
    shell.input->BeginTouch(0, {100, 100});
    Frame();
    target->transform().SetPosition({1, 2, 3});  // the centre was taken once, before the start
    shell.input->MoveTouch(0, {99, 100});        // towards the target: 8 away, still outside
    Frame();
    ExpectNear(at(), {1, 2, 3});
    shell.input->MoveTouch(0, {91, 100});  // 8 more: 1 from the centre
    Frame();
    ExpectNear(at(), {9, 2, 3});
}

}  // namespace
