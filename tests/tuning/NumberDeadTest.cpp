/*
 * Checks that a hit turns a number plate from a part of the car into a loose, solid body, and that
 * a second hit changes nothing. Contacts are sent by hand through the world, with physics run
 * between them to let the plate fall.
 */
#include "tuning/NumberDead.h"

#include <gtest/gtest.h>

#include "platform/physics/Rigidbody.h"
#include "tests/tuning/TuningTestWorld.h"

using namespace tuning_test;

namespace {

struct NumberDeadTest : ::testing::Test, TuningTestWorld {};

TEST_F(NumberDeadTest, APlateFallsOffAtTheFirstHitOnly) {
    OpenAt(1, [](SaveManager& p) { p.numbers[1] = "A123AA45"; });
    DriveAt(1);
    Transform& car = levelCar()->transform();
    // Taken before the hit, since the path through the car no longer leads to the plate once it
    // has come off.
    SceneObject& plate = car.GetChild(4).GetChild(0).sceneObject();
    auto wall = world.Create("Wall")->AddComponent<engine::BoxCollider>();
    wall->transform().SetPosition({100, 0, 0});
    const Vector3 before = plate.transform().position();

    world.EnterTrigger(*plate.GetComponent<NumberDead>(), *wall);
    EXPECT_EQ(plate.transform().parent(), nullptr);
    // Losing the parent must not move the plate: its world position is kept, not its position
    // relative to the car.
    ExpectNear(plate.transform().position(), before);
    EXPECT_FALSE(plate.GetComponent<engine::BoxCollider>()->isTrigger);
    ASSERT_EQ(plate.GetComponents<engine::Rigidbody>().size(), 1u);
    // Half a second of free fall at ordinary gravity is about 1.2 m, well past the 0.5 asked for
    // below.
    world.Advance(0.5f);

    const Vector3 fallen = plate.transform().position();
    EXPECT_LT(fallen.y, before.y - 0.5f);  // a body of its own, under gravity

    world.EnterTrigger(*plate.GetComponent<NumberDead>(), *wall);
    EXPECT_EQ(plate.GetComponents<engine::Rigidbody>().size(), 1u);
    ExpectNear(plate.transform().position(), fallen);
    // The other plate stays on the car.
    EXPECT_EQ(car.GetChild(4).childCount(), 0);
    EXPECT_NE(car.Find("PlateBack/Plate"), nullptr);
}

}  // namespace
