#include "content/gunmode/Armory.h"

#include <gtest/gtest.h>

#include <set>

#include "content/cars/CarModels.h"
#include "content/gunmode/ArmedCars.h"
#include "content/gunmode/GunLayers.h"
#include "gunmode/Robot.h"
#include "gunmode/StartGameGun.h"
#include "gunmode/StaticVarGun.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Objects.h"
#include "platform/graphics/Animator.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Text.h"
#include "profile/BAS_StaticVar.h"
#include "tests/profile/ProfileTestWorld.h"

namespace {

using content::ArmedCars;
using content::Armory;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

TEST(Armory, TheCatalogueRisesInPriceWithStrengthAndItsBarsFit) {
    const auto& guns = Armory::Guns();
    const auto& rockets = Armory::Rockets();
    ASSERT_EQ(guns.size(), size_t(Armory::kGunCount));
    ASSERT_EQ(rockets.size(), size_t(Armory::kRocketCount));
    EXPECT_EQ(guns[0].price, 0);  // the starter a new profile owns
    EXPECT_EQ(rockets[0].price, 0);
    for (size_t k = 1; k < guns.size(); ++k) {
        EXPECT_GT(guns[k].price, guns[k - 1].price) << k;
        EXPECT_GT(guns[k].damage / guns[k].shootDelay, guns[k - 1].damage / guns[k - 1].shootDelay)
            << k;
        EXPECT_GT(rockets[k].price, rockets[k - 1].price) << k;
        EXPECT_GT(rockets[k].damage, rockets[k - 1].damage) << k;
    }
    for (const auto& bars :
         {Armory::SpeedG(), Armory::DamageG(), Armory::Speed(), Armory::Damage(), Armory::Aim()}) {
        EXPECT_EQ(bars.size(), 6u);
        for (float b : bars) {
            EXPECT_GE(b, 0);
            EXPECT_LE(b, 1);
        }
    }
    int homing = 0;
    for (size_t k = 0; k < rockets.size(); ++k) {
        homing += rockets[k].homing;
        EXPECT_EQ(Armory::Aim()[k] > 0, rockets[k].homing) << k;
    }
    EXPECT_GE(homing, 2);
    const auto gunNames = Armory::NameG(), rocketNames = Armory::Name();
    EXPECT_EQ(std::set<std::string>(gunNames.begin(), gunNames.end()).size(), 6u);
    EXPECT_EQ(std::set<std::string>(rocketNames.begin(), rocketNames.end()).size(), 6u);
    for (int c = 0; c < ArmedCars::kCarCount; ++c)
        EXPECT_EQ(ArmedCars::Price(c), content::CarModels()[c].price);
    EXPECT_THROW(Armory::BuildGunTemplate(6), std::out_of_range);
    EXPECT_THROW(ArmedCars::GunMount(6), std::out_of_range);
}

// A gun level's scene as far as the weapons need it: the profile, the labels and the blast
// sound the fight publishes, a flat ground and a robot box on the robot layer.
struct ArmoryArena : ProfileTestWorld {
    std::shared_ptr<engine::ScriptedInput> input = std::make_shared<engine::ScriptedInput>();
    Ref<SaveManager> profile = CreateProfile();
    Ref<SceneObject> blast = engine::CreateTemplate("Blast");

    ArmoryArena() {
        engine::Input::SetSource(input);
        auto ground = world.Create("Ground");
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->size = {200, 1, 200};
        auto label = world.Create("Label")->AddComponent<engine::Text>();
        StaticVarGun::textDamage = StaticVarGun::hpText = label;
        auto sound = world.Create("Boom")->AddComponent<engine::AudioSource>();
        sound->playOnAwake = false;
        StaticVarGun::audioSourceExplosionRocket = sound;
        StaticVarGun::audioClipExplosionRocket = std::make_shared<engine::AudioClip>("Boom", 1.0f);
    }

    Ref<Robot> RobotAt(const Vector3& at) {
        auto o = world.Create("Robot");
        o->tag = "Robot";
        o->layer = content::GunLayers::kRobot;
        o->transform().SetPosition(at);
        o->AddComponent<engine::BoxCollider>()->size = {4, 6, 1};
        auto anim = o->AddComponent<engine::Animator>();
        anim->DeclareBool("dead");
        anim->DeclareBool("idle");
        auto robot = o->AddComponent<Robot>();
        robot->hp = 100000;
        robot->anim = anim;
        return robot;
    }
};

// Each gun on its own car with a rocket kind, as the gun level builds it: the gun hits a
// robot ahead and the rockets of both keys explode on it.
struct ArmedCarFights : ::testing::TestWithParam<int>, ArmoryArena {};

TEST_P(ArmedCarFights, TheGunAndBothRocketsHitARobotAhead) {
    const int k = GetParam(), kind = k + 1;
    profile->Gun[k] = k;
    profile->RocketsTypeAuto[k] = kind;
    BAS_StaticVar::selectCar = k;
    auto controller = world.Create("GameControler");
    controller->SetActive(false);
    auto setUp = world.Create("SetUp")->AddComponent<StartGameGun>();
    setUp->GameControler = controller;
    const Ref<SceneObject> car = ArmedCars::BuildTemplate(k, blast).car.root;
    for (int c = 0; c < ArmedCars::kCarCount; ++c) {
        setUp->auto_.push_back(car);
        setUp->posGunAuto.push_back(ArmedCars::GunMount(c));
        setUp->guns.push_back(Armory::BuildGunTemplate(c));
    }
    setUp->rockets = Armory::BuildRocketTemplates(blast);
    setUp->matsRocket = Armory::PodColours();
    setUp->levels = {engine::CreateTemplate("Arena")};
    auto robot = RobotAt({0, 3, 18});
    world.Frame();
    ASSERT_TRUE(setUp->autoIns);
    EXPECT_EQ(setUp->iGun, k);
    world.Advance(0.5);  // settled on its wheels

    input->ClickMouseButton(0);
    world.Frames(2);
    const int afterGun = 100000 - Armory::Guns()[k].damage;
    EXPECT_EQ(robot->hp, afterGun);

    input->TapKey(engine::KeyCode::E);
    input->TapKey(engine::KeyCode::Q);
    world.Frame();
    EXPECT_EQ(SceneObject::FindAllWithTag("Rocket").size(), 2u);
    world.Advance(2);
    EXPECT_EQ(SceneObject::FindAllWithTag("Rocket").size(), 0u);
    EXPECT_EQ(robot->hp, afterGun - 2 * Armory::Rockets()[kind - 1].damage);
    EXPECT_TRUE(SceneObject::Find("Blast(Clone)"));
}

INSTANTIATE_TEST_SUITE_P(Guns, ArmedCarFights, ::testing::Range(0, Armory::kGunCount));

struct RocketFlight : ::testing::Test, ArmoryArena {};

TEST_F(RocketFlight, HomingKindsTurnTowardsARobotOffToTheSideAndTheRestFlyStraight) {
    RobotAt({30, 1, 25});
    for (int kind = 0; kind < Armory::kRocketCount; ++kind) {
        SCOPED_TRACE(Armory::Rockets()[kind].name);
        auto rocket = engine::Instantiate(Armory::BuildRocketTemplate(kind, blast),
                                          Vector3{0, 1, 0}, engine::kIdentityRotation);
        world.Advance(0.8);
        ASSERT_TRUE(rocket);
        const float x = rocket->transform().position().x;
        if (Armory::Rockets()[kind].homing)
            EXPECT_GT(x, 2);
        else
            EXPECT_NEAR(x, 0, 0.01f);
        engine::Destroy(rocket);
        world.Frame();
    }
}

TEST_F(RocketFlight, AStraightRocketThatMeetsNothingIsGoneInTime) {
    auto rocket = engine::Instantiate(Armory::BuildRocketTemplate(0, blast), Vector3{0, 1, 0},
                                      engine::kIdentityRotation);
    world.Advance(Armory::kRocketLife - 0.5);
    EXPECT_TRUE(rocket);
    world.Advance(1);
    EXPECT_FALSE(rocket);
}

struct DisplayCar : ::testing::Test, ArmoryArena {};

TEST_F(DisplayCar, ShowsExactlyTheFittedGunAndPodsEachTimeItIsShown) {
    const content::ArmedDisplay d = ArmedCars::BuildDisplay(2, nullptr);
    struct Case {
        int gun, kind, pods;  // pods: the rocket index whose pods show, -1 none
    };
    // A car without rockets keeps its pods as they were.
    const Case cases[] = {{0, 0, -1}, {3, 2, 1}, {5, 6, 5}, {1, 0, 5}, {2, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.gun) + " " + std::to_string(c.kind));
        d.car.root->SetActive(false);
        profile->Gun[2] = c.gun;
        profile->RocketsTypeAuto[2] = c.kind;
        d.car.root->SetActive(true);
        for (int g = 0; g < Armory::kGunCount; ++g)
            EXPECT_EQ(d.guns[g]->activeSelf(), g == c.gun) << g;
        for (int r = 0; r < Armory::kRocketCount; ++r) {
            EXPECT_EQ(d.podsRight[r]->activeSelf(), r == c.pods) << r;
            EXPECT_EQ(d.podsLeft[r]->activeSelf(), r == c.pods) << r;
        }
    }
}

// The gun stands on the roof and each pod's inner half on it: a ray down from above each
// meets the car's shell just under it, not far below (inside the body) nor missing it.
TEST_F(DisplayCar, GunsAndPodsSitOnTheRoof) {
    for (int c = 0; c < ArmedCars::kCarCount; ++c) {
        SCOPED_TRACE(content::CarModels()[c].name);
        const content::ArmedDisplay d = ArmedCars::BuildDisplay(c, nullptr);
        d.car.root->transform().SetPosition({10.0f * c, 0, 0});
        d.car.root->SetActive(true);
        world.Frame();
        const Vector3 at{10.0f * c, 0, 0};
        const Vector3 gun = at + ArmedCars::GunMount(c);
        for (Vector3 p : {gun, at + ArmedCars::PodMount(c, true) - Vector3{0.07f, 0, 0},
                          at + ArmedCars::PodMount(c, false) + Vector3{0.07f, 0, 0}}) {
            const auto hit = engine::Physics::Raycast(p + Vector3{0, 1, 0}, {0, -1, 0}, 2);
            ASSERT_TRUE(hit) << p.x;
            EXPECT_NEAR(hit->point.y, p.y, 0.04f) << p.x;
        }
        EXPECT_LT(ArmedCars::PodMount(c, false).x, -0.3f);
        EXPECT_GT(ArmedCars::PodMount(c, true).x, 0.3f);
    }
}

}  // namespace
