#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Scene.h"
#include "profile/BAS_StaticVar.h"
#include "profile/VarStatic.h"
#include "tests/levels/CatapultRig.h"

using namespace catapult_test;

namespace {

// A course with two catapults of one kind, the player's car next to them.
struct Course {
    engine::TestWorld world;
    Rig rig;
    Ref<engine::Collider> car;

    explicit Course(const Kind& kind) : rig(MakeRig(world, kind, 2)) {
        car = MakeCarCollider(world, "Player");
        world.Advance(0.5);  // the arms settle, the zones start
    }

    bool motor(int k) const { return rig.arms[k]->useMotor; }
    bool trigger(int k) const { return rig.triggers[k]->activeSelf(); }
};

}  // namespace

TEST(Catapult, APressHidesTriggerAndButtonAndRunsTheArmFromOneToFourSeconds) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        Course c(kind);
        c.rig.Enter(c.world, 1, *c.car);
        EXPECT_TRUE(c.rig.button->activeSelf());

        c.rig.launcher->StartMotor();  // at t
        EXPECT_FALSE(c.trigger(1));
        EXPECT_FALSE(c.rig.button->activeSelf());
        EXPECT_FALSE(c.motor(1));
        c.world.Advance(0.98);
        EXPECT_FALSE(c.motor(1));
        c.world.Advance(0.04);  // t + 1.02
        EXPECT_TRUE(c.motor(1));
        EXPECT_FALSE(c.trigger(1));
        c.world.Advance(2.94);  // t + 3.96
        EXPECT_TRUE(c.motor(1));
        EXPECT_FALSE(c.trigger(1));
        c.world.Advance(0.06);  // t + 4.02
        EXPECT_FALSE(c.motor(1));
        EXPECT_TRUE(c.trigger(1));
        EXPECT_FALSE(c.rig.button->activeSelf());  // the next zone entry shows it again
        // The other catapult took no part.
        EXPECT_FALSE(c.motor(0));
        EXPECT_TRUE(c.trigger(0));
        EXPECT_TRUE(c.world.log().errors().empty());
    }
}

TEST(Catapult, AZoneEnteredDuringALaunchTakesOverItsRemainingSteps) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        Course c(kind);
        c.rig.Enter(c.world, 0, *c.car);
        c.rig.launcher->StartMotor();  // at t, catapult 0
        c.world.Advance(0.5);
        c.rig.Enter(c.world, 1, *c.car);
        c.world.Advance(0.52);  // t + 1.02: the motor step reads the new selection
        EXPECT_FALSE(c.motor(0));
        EXPECT_TRUE(c.motor(1));
        c.world.Advance(3);  // t + 4.02
        EXPECT_FALSE(c.motor(1));
        EXPECT_TRUE(c.trigger(1));
        // The catapult pressed first is not the one brought back.
        EXPECT_FALSE(c.trigger(0));
    }
}

TEST(Catapult, LeavingAZoneHidesTheButtonAndKeepsItsCatapultSelected) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        Course c(kind);
        c.rig.Enter(c.world, 0, *c.car);
        c.rig.Enter(c.world, 1, *c.car);
        c.rig.Leave(c.world, 1, *c.car);
        EXPECT_FALSE(c.rig.button->activeSelf());

        c.rig.launcher->StartMotor();
        EXPECT_FALSE(c.trigger(1));
        EXPECT_TRUE(c.trigger(0));
        c.world.Advance(1.02);
        EXPECT_TRUE(c.motor(1));
        EXPECT_FALSE(c.motor(0));
    }
}

TEST(Catapult, OnlyACarWhoseRootIsTaggedPlayerArmsAZone) {
    struct Case {
        const char* rootTag;
        const char* childTag;
        bool arms;
    };
    const Case cases[] = {
        {"Player", "Untagged", true},   // its collider sits on a child of the tagged root
        {"Untagged", "Player", false},  // tagged only below its root
        {"Enemy", "Untagged", false},
    };
    for (const Kind& kind : kKinds) {
        for (const Case& test : cases) {
            SCOPED_TRACE(std::string(kind.name) + " " + test.rootTag + "/" + test.childTag);
            Course c(kind);
            c.rig.Enter(c.world, 0, *c.car);  // the player's car selected catapult 0 before
            c.rig.button->SetActive(false);
            auto other = MakeCarCollider(c.world, test.rootTag, test.childTag);

            c.rig.Enter(c.world, 1, *other);
            EXPECT_EQ(c.rig.button->activeSelf(), test.arms);
            c.rig.button->SetActive(true);
            c.rig.Leave(c.world, 1, *other);
            EXPECT_EQ(c.rig.button->activeSelf(), !test.arms);
            c.rig.launcher->StartMotor();
            EXPECT_EQ(c.trigger(1), !test.arms);
            EXPECT_EQ(c.trigger(0), test.arms);
        }
    }
}

TEST(Catapult, ALaunchWithNoSelectedCatapultDoesNothing) {
    struct Case {
        const char* name;
        int kind;
        std::function<void(Rig&)> selectNone;
    };
    const Case cases[] = {
        {"index past the arms", 0, [](Rig&) { BAS_StaticVar::nCatapults = 2; }},
        {"negative index", 0, [](Rig&) { BAS_StaticVar::nCatapults = -1; }},
        {"index past the arms", 1, [](Rig&) { VarStatic::nCatapults = 5; }},
        {"the zone's catapult is gone", 2,
         [](Rig& rig) {
             for (auto& trigger : rig.triggers)
                 engine::Destroy(trigger);
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(kKinds[test.kind].name) + ": " + test.name);
        Course c(kKinds[test.kind]);
        c.rig.button->SetActive(true);
        test.selectNone(c.rig);
        c.world.Frame();
        c.rig.launcher->StartMotor();
        EXPECT_TRUE(c.rig.button->activeSelf());
        for (int k = 0; k < 2; ++k) {
            if (c.rig.triggers[k]) {
                EXPECT_TRUE(c.trigger(k)) << k;
            }
        }
        for (int frame = 0; frame < 300; ++frame) {
            c.world.Frame();
            ASSERT_FALSE(c.motor(0) || c.motor(1)) << frame;
        }
        EXPECT_TRUE(c.world.log().errors().empty());
    }
}

// Leaving a level in the middle of a launch: the next scene's catapults, though the same
// one is selected in the shared state, are never driven by the launch left behind.
TEST(Catapult, ALaunchInALevelThatWasLeftNeverActsOnTheNextScene) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        engine::TestWorld world;
        Rig rig;
        Ref<engine::Collider> car;
        for (int scene : {0, 1})
            engine::SceneManager::Register(scene, "Course " + std::to_string(scene),
                                           [&](engine::Scene&) {
                                               rig = MakeRig(world, kind, 1);
                                               car = MakeCarCollider(world, "Player");
                                           });
        engine::SceneManager::LoadScene(0);
        world.Advance(0.5);
        rig.Enter(world, 0, *car);
        rig.launcher->StartMotor();
        world.Advance(0.5);
        engine::SceneManager::LoadScene(1);
        world.Frame();

        ASSERT_TRUE(rig.launcher);
        rig.button->SetActive(true);
        for (int frame = 0; frame < 300; ++frame) {
            world.Frame();
            ASSERT_FALSE(rig.arms[0]->useMotor) << frame;
            ASSERT_TRUE(rig.triggers[0]->activeSelf()) << frame;
        }
        EXPECT_TRUE(rig.button->activeSelf());
        EXPECT_TRUE(world.log().errors().empty());
        // The new scene's own launch works as ever.
        rig.Enter(world, 0, *car);
        rig.launcher->StartMotor();
        world.Advance(1.02);
        EXPECT_TRUE(rig.arms[0]->useMotor);
    }
}
