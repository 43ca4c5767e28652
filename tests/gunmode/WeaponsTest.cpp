#include "gunmode/Gun.h"

#include <gtest/gtest.h>

#include <set>

#include "gunmode/AimRocketControl.h"
#include "gunmode/BulletPlayer.h"
#include "gunmode/GunControl.h"
#include "gunmode/GunRocket.h"
#include "gunmode/GunRotate.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/SphereCollider.h"
#include "tests/gunmode/GunArena.h"

namespace {

using engine::Ref;
using engine::Vector3;

// The armed car at the origin, facing +z, with its gun and launcher; a robot ahead.
struct WeaponsTest : ::testing::Test, GunArena {
    std::shared_ptr<engine::ScriptedInput> input = std::make_shared<engine::ScriptedInput>();
    Ref<engine::SceneObject> gunObject = world.Create("Gun", car);
    Ref<engine::SceneObject> muzzle = world.Create("Muzzle", gunObject);
    Ref<engine::AudioSource> shotSound = gunObject->AddComponent<engine::AudioSource>();
    Ref<Gun> gun = gunObject->AddComponent<Gun>();
    Ref<engine::SceneObject> launcher = world.Create("Launcher", car);
    Ref<GunRocket> rockets;
    Ref<GunControl> control;
    Ref<engine::SceneObject> blastEffect = engine::CreateTemplate("Blast");

    WeaponsTest() {
        engine::Input::SetSource(input);
        car->GetComponent<engine::BoxCollider>()->SetEnabled(false);
        muzzle->transform().SetLocalPosition({0, 0, 1});
        auto trail = engine::CreateTemplate("Tracer")->AddComponent<engine::TrailRenderer>();
        trail->time = 0.5f;
        gun->BulletTrail = trail;
        gun->BulletSpawnPoint = muzzle->transform();
        gun->AddBulletSpread = false;
        gun->Mask = kRobotMask;
        gun->audioSource = shotSound;
        gun->soundShot = Clip("Shot");
        gun->damage = 10;
        gun->damagePoint = 10;
        gun->addSecTextDamageInfo = 1;

        launcher->SetActive(false);
        rockets = launcher->AddComponent<GunRocket>();
        rockets->audioSource = launcher->AddComponent<engine::AudioSource>();
        rockets->RocketStartE = world.Create("E", launcher);
        rockets->RocketStartQ = world.Create("Q", launcher);
        rockets->RocketStartE->transform().SetLocalPosition({1, 0, 0});
        rockets->RocketStartQ->transform().SetLocalPosition({-1, 0, 0});
        rockets->Rocket = RocketTemplate();
        control = car->AddComponent<GunControl>();
        control->gun = gun;
        control->gunRocket = rockets;
        control->rockets = true;
        world.Frame();
    }

    // A straight rocket: a trigger sphere with a body that keeps its speed.
    Ref<engine::SceneObject> RocketTemplate() {
        auto rocket = engine::CreateTemplate("Rocket");
        rocket->tag = "Rocket";
        rocket->AddComponent<engine::SphereCollider>()->isTrigger = true;
        auto body = rocket->AddComponent<engine::Rigidbody>();
        body->useGravity = false;
        auto flight = rocket->AddComponent<BulletPlayer>();
        flight->rg = body;
        flight->speed = 10;
        flight->damage = 25;
        flight->Explosion = blastEffect;
        return rocket;
    }

    void Click() {
        input->ClickMouseButton(0);
        world.Frames(2);
    }
};

TEST_F(WeaponsTest, AHitStartsTheDelayAndAMissDoesNot) {
    auto robot = RobotAt({0, 0, 20});
    gun->Shoot();
    EXPECT_EQ(robot->hp, 990);
    const float shotAt = engine::Time::time;
    world.Advance(0.45);
    gun->Shoot();
    EXPECT_EQ(robot->hp, 990);
    world.Advance(0.1);
    ASSERT_GT(engine::Time::time, shotAt + 0.5f);
    gun->Shoot();
    EXPECT_EQ(robot->hp, 980);

    // At the empty sky the sound plays on every call and the gun stays ready.
    world.Advance(0.6);
    gunObject->transform().SetLocalRotation(engine::Euler(0, 90, 0));
    const float before = gun->LastShootTime;
    for (int k = 0; k < 3; ++k) {
        shotSound->Stop();
        gun->Shoot();
        EXPECT_TRUE(shotSound->isPlaying());
    }
    EXPECT_EQ(gun->LastShootTime, before);
}

TEST_F(WeaponsTest, TheMouseButtonFiresAndTheCounterAddsUpThenHides) {
    auto robot = RobotAt({0, 0, 20});
    gun->ShootDelay = 0;
    for (const char* shown : {"10", "20", "30"}) {
        Click();
        EXPECT_EQ(damageLabel->text, shown);
        EXPECT_TRUE(damageLabel->sceneObject().activeSelf());
    }
    world.Advance(0.95);
    EXPECT_TRUE(damageLabel->sceneObject().activeSelf());
    world.Advance(0.1);
    EXPECT_FALSE(damageLabel->sceneObject().activeSelf());
    Click();
    EXPECT_EQ(damageLabel->text, "10");
}

TEST_F(WeaponsTest, ADeadRobotTakesNothingButTheTracerFlies) {
    auto robot = RobotAt({0, 0, 20});
    robot->dead = true;
    gun->Shoot();
    EXPECT_EQ(robot->hp, 1000);
    EXPECT_FALSE(damageLabel->sceneObject().activeSelf());
    auto tracer = engine::SceneObject::Find("Tracer(Clone)");
    ASSERT_TRUE(tracer);
    EXPECT_EQ(tracer->transform().position(), (Vector3{0, 0, 1}));
    world.Advance(0.25);  // half its lifetime: half way to the robot's face at 19.5
    EXPECT_NEAR(tracer->transform().position().z, 10.25f, 0.5f);
    world.Advance(0.3);
    EXPECT_NEAR(tracer->transform().position().z, 19.5f, 1e-3f);
    world.Advance(0.5);
    EXPECT_FALSE(tracer);
}

TEST_F(WeaponsTest, SpreadScattersShotsWithinItsVariance) {
    gun->AddBulletSpread = true;
    gun->BulletSpreadVariance = {0.1f, 0, 0};
    gun->ShootDelay = -1;
    auto wall = world.Create("Wall");
    wall->layer = kRobotLayer;
    wall->transform().SetPosition({0, 0, 21});
    wall->AddComponent<engine::BoxCollider>()->size = Vector3{100, 100, 1};
    std::set<float> xs;
    for (int k = 0; k < 20; ++k) {
        gun->Shoot();
        auto tracer = engine::SceneObject::Find("Tracer(Clone)");
        world.Advance(0.6);
        ASSERT_TRUE(tracer);
        const Vector3 hit = tracer->transform().position();
        world.Advance(0.5);  // gone before the next
        EXPECT_NEAR(hit.z, 20.5f, 1e-3f);
        EXPECT_LE(std::abs(hit.x), 19.5f * 0.1f / std::sqrt(1 - 0.01f) + 1e-3f);
        EXPECT_NEAR(hit.y, 0, 1e-3f);
        xs.insert(hit.x);
    }
    EXPECT_GT(xs.size(), 10u);
}

TEST_F(WeaponsTest, EachLaunchPointHasItsOwnDelayAndShowsItsRocketASecondEarly) {
    EXPECT_TRUE(launcher->activeSelf());  // rockets fitted
    rockets->ShootDelay = 3;
    world.Advance(3);  // the level has run longer than the delay
    input->TapKey(engine::KeyCode::E);
    input->TapKey(engine::KeyCode::Q);
    world.Frame();
    EXPECT_EQ(engine::SceneObject::FindAllWithTag("Rocket").size(), 2u);
    EXPECT_FALSE(rockets->RocketStartE->activeSelf());
    EXPECT_FALSE(rockets->RocketStartQ->activeSelf());

    world.Advance(1.9);
    EXPECT_FALSE(rockets->RocketStartE->activeSelf());
    world.Advance(0.2);
    EXPECT_TRUE(rockets->RocketStartE->activeSelf());
    EXPECT_TRUE(rockets->RocketStartQ->activeSelf());

    rockets->ShootE();  // 2.1 s after the first: refused
    EXPECT_TRUE(rockets->RocketStartE->activeSelf());
    world.Advance(1);
    rockets->ShootE();
    EXPECT_FALSE(rockets->RocketStartE->activeSelf());
    EXPECT_TRUE(rockets->RocketStartQ->activeSelf());
}

// The on-screen fire buttons act as the mouse button and the keys do, and so stop with them.
TEST_F(WeaponsTest, TheFireControlsStopWithTheCarAndFireNoRocketsWhereNoneAreFitted) {
    struct Case {
        const char* name;
        bool fitted;     // rockets fitted
        bool destroyed;  // the car's controls are off
        int hits;        // what one press of the gun's button takes off the robot, in shots
        size_t rockets;  // rockets in the air after both rocket buttons
    };
    const Case cases[] = {{"armed", true, false, 1, 2},
                          {"without rockets", false, false, 1, 0},
                          {"destroyed", true, true, 0, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto robot = RobotAt({0, 0, 20});
        control->rockets = k.fitted;
        control->SetEnabled(!k.destroyed);
        world.Advance(1);  // past every delay
        control->FireGun();
        EXPECT_EQ(robot->hp, 1000 - 10 * k.hits);
        control->FireRocketE();
        control->FireRocketQ();
        EXPECT_EQ(engine::SceneObject::FindAllWithTag("Rocket").size(), k.rockets);
        for (const auto& rocket : engine::SceneObject::FindAllWithTag("Rocket"))
            engine::Destroy(rocket);
        engine::Destroy(robot->sceneObject());
        world.Frame();
    }
}

TEST_F(WeaponsTest, RocketsFlyLevelWhateverThePitchOfTheirLaunchPoint) {
    rockets->RocketStartE->transform().SetLocalRotation(engine::Euler(-30, 20, 0));
    rockets->RocketStartQ->transform().SetLocalRotation(engine::Euler(-30, 20, 0));
    for (auto shoot : {&GunRocket::ShootE, &GunRocket::ShootQ}) {
        ((*rockets).*shoot)();
        world.Frame();
        auto rocket = engine::SceneObject::Find("Rocket(Clone)");
        ASSERT_TRUE(rocket);
        const Vector3 f = rocket->transform().forward();
        EXPECT_NEAR(f.y, 0, 1e-4f);
        EXPECT_GT(f.x, 0.2f);
        engine::Destroy(rocket);
        world.Frame();
    }
}

TEST_F(WeaponsTest, ARocketExplodesInAnyTriggerAndHurtsOnlyRobots) {
    auto robot = RobotAt({0, 0, 30});
    auto wall = world.Create("Wall")->AddComponent<engine::BoxCollider>();
    struct Case {
        const char* name;
        Ref<engine::Collider> volume;
        int hp;
    };
    const Case cases[] = {{"a robot", robot->GetComponent<engine::BoxCollider>(), 975},
                          {"a wall", wall, 975}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto rocket = engine::Instantiate(rockets->Rocket, {0, 0, 5}, engine::kIdentityRotation);
        world.Frame();
        world.EnterTrigger(*rocket->GetComponent<BulletPlayer>(), *k.volume);
        EXPECT_EQ(robot->hp, k.hp);
        EXPECT_TRUE(blast->isPlaying());
        blast->Stop();
        world.Frame();
        EXPECT_FALSE(rocket);
        EXPECT_TRUE(engine::SceneObject::Find("Blast(Clone)"));
        world.Advance(2.1);
    }
}

// Two rockets homing on one robot meet just before it: neither ends on the other.
TEST_F(WeaponsTest, ARocketFliesThroughAnotherRocket) {
    auto first = engine::Instantiate(rockets->Rocket, {0, 0, 5}, engine::kIdentityRotation);
    auto second = engine::Instantiate(rockets->Rocket, {0, 0, 5}, engine::kIdentityRotation);
    world.Frame();
    world.EnterTrigger(*first->GetComponent<BulletPlayer>(),
                       *second->GetComponent<engine::SphereCollider>());
    world.Frame();
    EXPECT_TRUE(first);
    EXPECT_FALSE(blast->isPlaying());
    EXPECT_FALSE(engine::SceneObject::Find("Blast(Clone)"));
}

// A homing rocket: a body with its steering, climbing a little before it homes.
struct HomingTest : WeaponsTest {
    Ref<engine::SceneObject> homing = engine::CreateTemplate("Homing");

    HomingTest() {
        auto body = homing->AddComponent<engine::Rigidbody>();
        body->useGravity = false;
        homing->AddComponent<engine::SphereCollider>()->radius = 0.1f;
        auto steer = homing->AddComponent<AimRocketControl>();
        steer->rg = body;
        steer->speed1 = 5;
        steer->speed2 = 10;
        steer->timeOn = 0.2f;
        steer->timeDead = 1.5f;
        steer->angleChange = -2;
        steer->Explosion = blastEffect;
    }
    Ref<engine::SceneObject> Launch() {
        auto r = engine::Instantiate(homing, {0, 0, 0}, engine::kIdentityRotation);
        world.Frame();
        return r;
    }
};

TEST_F(HomingTest, ItHomesOnTheRobotFoundFirst) {
    auto first = RobotAt({20, 0, 10});
    RobotAt({-20, 0, 10});
    auto rocket = Launch();
    EXPECT_EQ(rocket->GetComponent<AimRocketControl>()->target.raw(), &first->transform());
    world.Advance(1);
    EXPECT_GT(rocket->transform().position().x, 3);
}

TEST_F(HomingTest, WithNoRobotItFliesStraightAndExplodesOnTime) {
    auto rocket = Launch();
    world.Advance(1);
    const Vector3 at = rocket->transform().position();
    EXPECT_NEAR(at.x, 0, 1e-3f);
    EXPECT_NEAR(at.y, 0, 1e-3f);
    EXPECT_NEAR(at.z, 5, 0.3f);
    world.Advance(0.6);
    EXPECT_FALSE(rocket);
    EXPECT_TRUE(engine::SceneObject::Find("Blast(Clone)"));
}

TEST(GunRotate, TheWheelTiltsTheGunWithinItsLimitsOnEitherSideOfTheSeam) {
    struct Case {
        float from;
        float scroll;
        float to;
    };
    const Case cases[] = {
        {0, 1, 5},    {25, 1, 30},     {30, 1, 30},      {345, 1, 350},
        {355, 1, 0},  {0, -1, 355},    {345, -1, 340},   {340, -1, 340},
        {35, -1, 30}, {10, 0.05f, 10}, {10, -0.05f, 10},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.from << " scroll " << k.scroll);
        engine::TestWorld world;
        auto input = std::make_shared<engine::ScriptedInput>();
        engine::Input::SetSource(input);
        auto gunObject = world.Create("Gun");
        auto rotate = gunObject->AddComponent<GunRotate>();
        rotate->step = 5;
        rotate->maxRot = 30;
        rotate->minRot = 340;
        world.Frame();
        gunObject->transform().SetLocalEulerAngles({k.from, 0, 0});
        input->SetAxis("Mouse ScrollWheel", k.scroll);
        world.Frame();
        const float x = gunObject->transform().localEulerAngles().x;
        EXPECT_NEAR(std::fmod(x + 360.0f, 360.0f), k.to, 1e-2f);
    }
}

}  // namespace
