#include "content/gunmode/Robots.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "content/gunmode/Arenas.h"
#include "content/gunmode/GunLayers.h"
#include "gunmode/MoveObject.h"
#include "gunmode/RobotGait.h"
#include "platform/physics/Collider.h"
#include "tests/gunmode/GunArena.h"

namespace {

using content::Arenas;
using content::Robots;
using engine::Ref;
using engine::Vector3;

struct GunRobotsTest : ::testing::Test, GunArena {
    std::vector<Ref<engine::SceneObject>> robots = Robots::Templates();

    // A level of one robot of `kind`, spawned 40 m ahead of the car.
    Ref<Robot> Spawn(int kind) {
        StaticVarGun::posSpawn = {{0, 0, 5}, {0, 0, 40}};
        StartLevel({{0, kind}}, robots);
        return Alive().at(0);
    }
};

TEST_F(GunRobotsTest, EveryKindWalksUpStopsAimsAndHurtsTheCar) {
    const Robots::Kind kinds[] = {Robots::kWalker, Robots::kLaser, Robots::kHeavy};
    for (Robots::Kind kind : kinds) {
        SCOPED_TRACE(robots[size_t(kind)]->name);
        health->hp = 300;
        auto robot = Spawn(kind);
        engine::SceneObject& o = robot->sceneObject();
        EXPECT_EQ(o.tag, "Robot");
        EXPECT_EQ(o.layer, content::GunLayers::kRobot);
        ASSERT_TRUE(o.GetComponent<engine::Collider>());  // what the gun's ray finds
        auto walk = o.GetComponent<MoveObject>();
        auto gait = o.GetComponent<RobotGait>();
        world.Advance(0.5);
        EXPECT_EQ(gait->pose(), RobotGait::Pose::Walk);
        EXPECT_LT(o.transform().position().z, 40 - walk->speed * 0.3f);
        world.Advance(40 / walk->speed);
        const float stoppedAt = o.transform().position().z;
        EXPECT_LE(stoppedAt, walk->minDistance + 0.5f);
        EXPECT_GT(stoppedAt, walk->minDistance - 1.5f);
        EXPECT_TRUE(robot->anim->GetBool("idle"));
        EXPECT_EQ(gait->pose(), RobotGait::Pose::Aim);
        EXPECT_NEAR(o.transform().position().y, 0, 1e-3f);  // upright on its feet
        EXPECT_NEAR(o.transform().up().y, 1, 1e-3f);
        EXPECT_LT(health->hp, 300);
        const float before = health->hp;
        world.Advance(4);
        EXPECT_LT(health->hp, before);
        EXPECT_GT(health->hp, before - 40);  // a fair fight: a while to live
        EXPECT_NEAR(o.transform().position().z, stoppedAt, 0.3f);
    }
}

TEST_F(GunRobotsTest, AKilledRobotStopsFallsApartAndGoes) {
    for (int kind = 0; kind < Robots::kKinds; ++kind) {
        SCOPED_TRACE(robots[size_t(kind)]->name);
        auto robot = Spawn(kind);
        world.Advance(1);
        auto object = Ref<engine::SceneObject>(robot->sceneObject());
        const Vector3 at = object->transform().position();
        EXPECT_TRUE(robot->damage(robot->hp));
        world.Advance(0.1);
        EXPECT_TRUE(engine::SceneObject::Find("Explosion(Clone)"));
        health->hp = 100;
        world.Advance(1.5);
        auto gait = object->GetComponent<RobotGait>();
        EXPECT_EQ(gait->pose(), RobotGait::Pose::FallApart);
        EXPECT_EQ(gait->fallCount(), 1);
        EXPECT_LT(glm::distance(object->transform().position(), at), 0.5f);  // it stopped
        for (const auto& part : gait->looseParts)
            EXPECT_LT(part->position().y, 0.5f);
        EXPECT_EQ(health->hp, 100);  // its weapon is off
        world.Advance(1.5);
        EXPECT_FALSE(object);
    }
}

// Every arena played as the level scene plays it: its spawn points published, the car at
// its start, the arena created at the origin; killing every robot wave by wave wins, and
// the log holds only the counts of robots alive.
TEST_F(GunRobotsTest, EveryArenaPlaysToTheWin) {
    const std::regex count("[0-9]+");
    size_t lastSize = 0;
    for (int k = 0; k < Arenas::kCount; ++k) {
        SCOPED_TRACE(k);
        world.log().Clear();
        profile->money = 0;
        health->hp = 1e6f;
        car->transform().SetPosition(Arenas::CarStart(k));
        StaticVarGun::posSpawn = Arenas::SpawnPoints(k);
        EXPECT_GE(StaticVarGun::posSpawn.size(), 5u);
        auto arena =
            engine::Instantiate(Arenas::Template(k, robots), {0, 0, 0}, engine::kIdentityRotation);
        world.Frame();
        auto level = arena->GetComponent<Level>();
        EXPECT_EQ(level->lenRobot, int(Arenas::Waves(k).size()));
        EXPECT_GT(Arenas::Waves(k).size(), lastSize);  // more robots arena by arena
        lastSize = Arenas::Waves(k).size();
        int waves = 0;
        for (int guard = 0; guard < 20 && !StaticVarGun::win; ++guard) {
            world.Advance(0.5);
            ++waves;
            KillAll();
        }
        EXPECT_TRUE(StaticVarGun::win);
        EXPECT_EQ(waves, Arenas::Waves(k).back().x + 1);
        world.Advance(3.1);
        EXPECT_EQ(profile->money, 1500);
        for (const std::string& line : world.log().lines())
            EXPECT_TRUE(std::regex_match(line, count)) << line;
        engine::Destroy(arena);
        for (auto& r : engine::SceneObject::FindAllWithTag("Robot"))
            engine::Destroy(r);
        world.Frame();
    }
}

}  // namespace
