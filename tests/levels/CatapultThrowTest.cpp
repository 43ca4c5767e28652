#include <gtest/gtest.h>

#include <algorithm>

#include "tests/levels/CatapultRig.h"
#include "tests/platform/physics/PhysicsTestSupport.h"

using namespace catapult_test;

// A car-sized body parked on a catapult's arm is thrown up and forward, over the hinge,
// by the arm's motor within its limits; before the press the arm holds it still.
TEST(CatapultThrow, TheArmThrowsACarUpAndForward) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        engine::TestWorld world;
        engine::test::MakeGround(world);
        Rig rig = MakeRig(world, kind, 1, {0, 0.6f, 0});
        auto collider = MakeCarCollider(world, "Player");
        SceneObject& car = collider->sceneObject().transform().parent()->sceneObject();
        static_cast<engine::BoxCollider&>(*collider).size = {1.8f, 1.4f, 4.2f};
        car.transform().SetPosition({0, 1.46f, -2.8f});
        car.AddComponent<engine::Rigidbody>()->mass = 1200;

        world.Advance(1);
        const Vector3 parked = car.transform().position();
        EXPECT_NEAR(parked.y, 1.45f, 0.05f);
        EXPECT_NEAR(parked.z, -2.8f, 0.05f);
        rig.Enter(world, 0, *collider);
        rig.launcher->StartMotor();
        world.Advance(0.98);
        EXPECT_LT(glm::distance(car.transform().position(), parked), 0.05f);

        float highest = parked.y;
        for (int frame = 0; frame < 90; ++frame) {
            world.Frame();
            highest = std::max(highest, car.transform().position().y);
        }
        EXPECT_NEAR(rig.arms[0]->angle(), 45, 3);
        EXPECT_GT(highest, parked.y + 2);
        EXPECT_GT(car.transform().position().z, parked.z + 4);
    }
}
