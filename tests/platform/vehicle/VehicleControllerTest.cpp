#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/testing/TestWorld.h"
#include "platform/vehicle/VehicleController.h"

using namespace engine;

namespace {

// A flat ground and a 1200 kg car: a body, and wheels on hubs on mounts, which the
// controller is given.
struct Track {
    TestWorld world;
    std::shared_ptr<ScriptedInput> input = std::make_shared<ScriptedInput>();
    Ref<SceneObject> car;
    Ref<Rigidbody> body;
    Ref<VehicleController> controller;

    explicit Track(int wheelCount = 4) {
        // The source is set statically, not on the world, so each Track installs a new one and no
        // axis value carries over from an earlier test.
        Input::SetSource(input);
        auto ground = world.Create("Ground");
        // The box is 1 high, so a centre at -0.5 puts the ground's surface at y = 0.
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->size = {400, 1, 400};

        car = world.Create("Car");
        // Kept inactive while it is built, so that the controller first becomes active with its
        // wheels, their radius and the body's mass already set.
        car->SetActive(false);
        auto shell = world.Create("Body", car);
        shell->transform().SetLocalPosition({0, 0.8f, 0});
        shell->AddComponent<BoxCollider>()->size = {1.8f, 0.6f, 4};
        // Holds nothing, but takes child index 1 and so makes Wheels child 2; the first test finds
        // a wheel by that index.
        world.Create("Interior", car);
        auto mounts = world.Create("Wheels", car);
        const float zs[] = {1.3f, -1.3f, -0.4f};
        std::vector<Ref<Transform>> wheels;
        for (int i = 0; i < wheelCount; ++i) {
            auto mount = world.Create("Mount", mounts);
            // Even i goes left, odd right, and a pair shares its z: 0 and 1 at 1.3, 2 and 3 at
            // -1.3, 4 and 5 at -0.4. With three entries in zs, wheelCount may be 6 at most. The
            // height equals wheelRadius, so the wheels touch the ground when the car's origin is
            // at y = 0.
            mount->transform().SetLocalPosition({i % 2 ? 0.8f : -0.8f, 0.35f, zs[i / 2]});
            auto hub = world.Create("Hub", mount);
            wheels.emplace_back(world.Create("Wheel", hub)->transform());
        }
        body = car->AddComponent<Rigidbody>();
        body->mass = 1200;
        controller = car->AddComponent<VehicleController>();
        controller->wheelRadius = 0.35f;
        controller->wheels = wheels;
        car->SetActive(true);
        world.Advance(1);  // settles on its springs
    }

    Vector3 velocity() const { return body->velocity(); }
};

}  // namespace

TEST(VehicleController, OnFlatGroundItAcceleratesUnderVerticalAndReportsItsSpeedPerHour) {
    Track track;
    ASSERT_EQ(track.controller->wheelCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(track.controller->WheelOnGround(i));
    EXPECT_LT(glm::length(track.velocity()), 0.1f);
    EXPECT_NEAR(track.car->transform().position().y, 0, 0.2f);

    track.input->SetAxis("Vertical", 1);
    track.world.Advance(2);
    const float early = track.velocity().z;
    track.world.Advance(2);
    const Vector3 v = track.velocity();
    EXPECT_GT(early, 3);
    EXPECT_GT(v.z, early + 3);  // still gaining
    EXPECT_LT(std::abs(v.x), 0.1f);
    EXPECT_EQ(track.controller->throttle(), 1);
    EXPECT_FLOAT_EQ(track.controller->speedPerHour(), glm::length(v) * 3.6f);
    // The world does not advance in between, so both readings come from the same v: 10 m/s would
    // read 36, then 22.37.
    track.controller->speedUnit = VehicleController::SpeedUnit::Imperial;
    EXPECT_FLOAT_EQ(track.controller->speedPerHour(), glm::length(v) * 2.236936f);

    // The wheel objects ride with the car at the ground and have rolled forwards.
    Transform& wheel = track.car->transform().GetChild(2).GetChild(0).GetChild(0).GetChild(0);
    EXPECT_NEAR(wheel.position().y, 0.35f, 0.05f);
    EXPECT_NEAR(wheel.position().z, track.car->transform().position().z + 1.3f, 0.05f);
    // The wheel's own up direction leaves the vertical once it has turned; its sign depends on how
    // far it has rolled, hence the abs below.
    const Vector3 top = wheel.rotation() * Vector3(0, 1, 0);
    EXPECT_GT(std::abs(top.z), 0.01f);
}

TEST(VehicleController, EveryDriveLayoutMovesTheCar) {
    using Drive = VehicleController::DriveWheels;
    for (Drive drive : {Drive::Front, Drive::Rear, Drive::All}) {
        Track track;
        // Set on a controller that is already running, so the change must take hold without a
        // restart.
        track.controller->drive = drive;
        track.input->SetAxis("Vertical", 1);
        track.world.Advance(2);
        EXPECT_GT(track.velocity().z, 3) << "drive " << int(drive);
    }
}

TEST(VehicleController, HeldControlsSteerBrakeAndReverse) {
    Track track;
    track.controller->SetThrottleHeld(true);
    track.controller->SetRightHeld(true);
    track.world.Advance(3);
    // Turning right: the heading swings from +z towards +x.
    const Vector3 heading = track.car->transform().forward();
    EXPECT_GT(heading.x, 0.3f);
    EXPECT_GT(track.car->transform().position().x, 1);
    EXPECT_EQ(track.controller->steering(), 1);

    track.controller->SetRightHeld(false);
    track.controller->SetThrottleHeld(false);
    track.controller->SetBrakeHeld(true);
    track.world.Advance(3);
    // Taken again because the car has turned: reversing shows in the speed along its present
    // heading, not along the world's z.
    const Vector3 forward = track.car->transform().forward();
    // Stopped, and then backing up.
    EXPECT_LT(glm::dot(track.velocity(), forward), -0.5f);
    track.controller->SetBrakeHeld(false);
    track.world.Advance(6);
    EXPECT_LT(glm::length(track.velocity()), 0.5f);  // rolls to a stop on its own
}

// Thrown into a turn at speed, a car whose rear tyres hold less than its front ones swings
// its tail out: its heading turns well off the way it travels. At even grip it does less.
TEST(VehicleController, LessGripAtTheRearSwingsTheTailOutInATurn) {
    // The largest angle between heading and travel, in degrees, while faster than 30 km/h.
    const auto slip = [](float rearGrip) {
        Track track;
        // The grip is read as the car comes into the world.
        track.car->SetActive(false);
        track.controller->rearGrip = rearGrip;
        track.car->SetActive(true);
        track.controller->SetThrottleHeld(true);
        track.world.Advance(4);
        track.controller->SetRightHeld(true);
        float most = 0;
        for (int step = 0; step < 40; ++step) {
            track.world.Advance(0.05f);
            const Vector3 v = track.velocity();
            if (glm::length(v) * 3.6f <= 30) continue;
            const float d = glm::dot(glm::normalize(v), track.car->transform().forward());
            most = std::max(most, glm::degrees(std::acos(std::clamp(d, -1.0f, 1.0f))));
        }
        return most;
    };
    const float slick = slip(0.4f);
    EXPECT_GT(slick, 14);
    EXPECT_LT(slip(1), slick);
}

TEST(VehicleController, WithoutWheelsItSaysSoOnceAndDoesNotDrive) {
    TestWorld world;
    auto input = std::make_shared<ScriptedInput>();
    Input::SetSource(input);
    auto ground = world.Create("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {400, 1, 400};
    // Built as a car with wheels under it, but with no wheels given to its controller.
    auto car = world.Create("Car");
    car->transform().SetPosition({0, 0.5f, 0});
    car->AddComponent<BoxCollider>();
    world.Create("Wheel", car)->transform().SetLocalPosition({0.8f, -0.15f, 1.3f});
    car->AddComponent<Rigidbody>();
    auto controller = car->AddComponent<VehicleController>();
    // Throttle is given in both ways, so the car does not stand still for want of input.
    input->SetAxis("Vertical", 1);
    controller->SetThrottleHeld(true);
    world.Advance(2);
    EXPECT_EQ(controller->wheelCount(), 0);
    EXPECT_LT(glm::length(car->GetComponent<Rigidbody>()->velocity()), 0.1f);
    const auto lines = world.log().lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "Car: a vehicle controller without wheels does not drive"),
              1);
}

TEST(VehicleController, SixWheelsAndBackAfterLeavingTheWorld) {
    Track track(6);
    ASSERT_EQ(track.controller->wheelCount(), 6);
    track.input->SetAxis("Vertical", 1);
    track.world.Advance(2);
    EXPECT_GT(track.velocity().z, 3);

    track.car->SetActive(false);
    EXPECT_EQ(track.controller->wheelCount(), 0);
    track.car->transform().SetPositionAndRotation({20, 0.1f, 0}, kIdentityRotation);
    track.car->SetActive(true);
    track.input->SetAxis("Vertical", 0);
    track.world.Advance(1);
    // Nothing assigned the wheels again after the count fell to 0, so the controller must take
    // them up anew from its own list.
    ASSERT_EQ(track.controller->wheelCount(), 6);
    EXPECT_NEAR(track.car->transform().position().x, 20, 0.1f);
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(track.controller->WheelOnGround(i));
}

TEST(VehicleController, ACarWhoseCentreOfMassIsForwardStillRestsLevelOnItsWheels) {
    Track track;
    const float height = track.car->transform().position().y;
    // The springs carry its weight unevenly: the front ones more.
    track.body->SetCenterOfMass({0, 0.5f, 0.5f});
    track.world.Advance(2);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(track.controller->WheelOnGround(i));
    EXPECT_LT(glm::length(track.velocity()), 0.05f);
    EXPECT_LT(Angle(track.car->transform().rotation(), kIdentityRotation), 0.3f);
    EXPECT_NEAR(track.car->transform().position().y, height, 0.005f);
    // The centre was given in the car's own space; the car stands level near the origin, so its
    // world position is nearly the same.
    EXPECT_LT(glm::distance(track.body->worldCenterOfMass(), Vector3(0, 0.5f, 0.5f)), 0.02f);
}
