#include "gunmode/PlayerCar.h"

#include <gtest/gtest.h>

#include "gunmode/BulletEnemy.h"
#include "gunmode/WeaponEnemyLaser.h"
#include "platform/audio/AudioListener.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "tests/gunmode/GunArena.h"

namespace {

using engine::Vector3;

struct PlayerDamageTest : ::testing::Test, GunArena {
    void SetUp() override { world.Frame(); }  // the car's health starts
};

TEST_F(PlayerDamageTest, TheLabelShowsTheRoundedPercentageAndTurnsRedBelow21) {
    struct Case {
        float damage;
        const char* text;
        bool red;
    };
    const Case cases[] = {
        {37.5f, "62%", false},  // 62.5 goes to the even neighbour
        {79.5f, "20%", true},   // 20.5 %
        {79.0f, "21%", false},
        {100.0f, "0%", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        health->hp = 100;
        hpText->color = engine::Color::white();
        health->SetDamage(k.damage);
        EXPECT_EQ(hpText->text, k.text);
        EXPECT_EQ(hpText->color == (engine::Color{1, 0, 0, 1}), k.red);
    }
}

TEST_F(PlayerDamageTest, TheCarIsDestroyedOnceAndTheLosePanelFollows) {
    auto driving = car->AddComponent<engine::BoxCollider>();
    health->offScripts = {driving};
    health->Start();  // as the template holds it
    health->SetDamage(60);
    health->SetDamage(60);
    EXPECT_EQ(hpText->text, "-20%");
    EXPECT_FALSE(driving->enabled());
    EXPECT_TRUE(press->activeSelf());
    EXPECT_TRUE(StaticVarGun::lose);
    driving->SetEnabled(true);
    health->SetDamage(10);  // destroyed already: Dead does nothing more
    EXPECT_TRUE(driving->enabled());
    world.Advance(2.9);
    EXPECT_FALSE(panelLose->activeSelf());
    world.Advance(0.2);
    EXPECT_TRUE(panelLose->activeSelf());
    EXPECT_EQ(engine::AudioListener::volume(), 0);
}

// An enemy projectile explodes in any trigger volume it meets; only one under a root
// tagged "Player" takes the damage.
TEST_F(PlayerDamageTest, AProjectileExplodesInAnyTriggerAndHurtsOnlyThePlayer) {
    auto blastEffect = engine::CreateTemplate("Blast");
    auto shot = engine::CreateTemplate("Shot");
    shot->AddComponent<engine::SphereCollider>()->isTrigger = true;
    auto body = shot->AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    auto bullet = shot->AddComponent<BulletEnemy>();
    bullet->rg = body;
    bullet->damage = 10;
    bullet->Explosion = blastEffect;

    auto wheel = world.Create("Wheel", car);
    auto wall = world.Create("Wall");
    auto taggedChild = world.Create("Tagged", wall);
    taggedChild->tag = "Player";
    struct Case {
        const char* name;
        engine::Ref<engine::SceneObject> volume;
        float hp;  // after the hit
    };
    const Case cases[] = {{"the car", car, 90},
                          {"a part of the car", wheel, 80},
                          {"a wall", wall, 80},
                          {"a tagged part of a wall", taggedChild, 80}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto projectile = engine::Instantiate(bullet, {0, 0, 10}, engine::kIdentityRotation);
        world.Frame();
        auto trigger = k.volume->AddComponent<engine::BoxCollider>();
        world.EnterTrigger(*projectile, *trigger);
        EXPECT_EQ(health->hp, k.hp);
        world.Frame();
        EXPECT_FALSE(projectile);
        EXPECT_TRUE(engine::SceneObject::Find("Blast(Clone)"));
        world.Advance(2.1);
        EXPECT_FALSE(engine::SceneObject::Find("Blast(Clone)"));
    }
}

TEST_F(PlayerDamageTest, AProjectileFliesAtTheCar) {
    auto shot = engine::CreateTemplate("Shot");
    auto body = shot->AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    shot->AddComponent<engine::SphereCollider>()->isTrigger = true;
    auto bullet = shot->AddComponent<BulletEnemy>();
    bullet->rg = body;
    bullet->speed = 5;
    auto launcher = world.Create("Robot");
    launcher->transform().SetPosition({30, 0, 0});
    auto weapon = launcher->AddComponent<WeaponEnemy>();
    weapon->bullet = shot;
    weapon->pointFire = launcher->transform();
    weapon->timePause = 0.5f;
    world.Advance(0.55);
    auto fired = engine::SceneObject::Find("Shot(Clone)");
    ASSERT_TRUE(fired);
    world.Advance(0.5);
    EXPECT_NEAR(fired->transform().position().x, 27.5f, 0.5f);  // 5 m/s for about 0.5 s
    EXPECT_NEAR(fired->transform().position().z, 0, 1e-3f);
}

struct LaserTest : PlayerDamageTest {
    engine::Ref<engine::SceneObject> robot = world.Create("Laser Robot");
    engine::Ref<engine::LineRenderer> beam;
    engine::Ref<WeaponEnemyLaser> laser;

    LaserTest() {
        robot->SetActive(false);
        robot->transform().SetPosition({0, 0, -20});
        beam = robot->AddComponent<engine::LineRenderer>();
        beam->SetEnabled(false);
        laser = robot->AddComponent<WeaponEnemyLaser>();
        laser->AddBulletSpread = false;
        laser->damage = 2;
        laser->Mask = engine::Physics::kEverything;
        robot->SetActive(true);
    }
};

TEST_F(LaserTest, AHitDrawsTheBeamToTheCarAndHurtsIt) {
    EXPECT_EQ(laser->laserLine.raw(), beam.raw());
    EXPECT_LE(laser->fireTimer, -1);
    EXPECT_GE(laser->fireTimer, -4);
    laser->fireTimer = laser->fireRate;  // due in this frame
    world.Frame();
    EXPECT_EQ(health->hp, 98);
    EXPECT_TRUE(laserSound->isPlaying());
    EXPECT_TRUE(beam->enabled());
    EXPECT_NEAR(beam->GetPosition(1).z, -2, 1e-3f);  // the car's near face
    world.Advance(0.1);
    EXPECT_FALSE(beam->enabled());
}

TEST_F(LaserTest, AMissDrawsTheBeamItsRangeAhead) {
    car->transform().SetPosition({0, 0, 0});
    car->GetComponent<engine::BoxCollider>()->SetEnabled(false);
    laser->fireTimer = laser->fireRate;
    world.Frame();
    EXPECT_EQ(health->hp, 100);
    const Vector3 end = beam->GetPosition(1);
    EXPECT_NEAR(end.z, -20 + laser->gunRange, 1e-3f);
    EXPECT_NEAR(end.x, 0, 1e-3f);
    EXPECT_EQ(beam->GetPosition(0), (Vector3{0, 0, -20}));
}

}  // namespace
