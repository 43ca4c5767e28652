/*
 * Steps animators, trails and particle systems through fixed frame times and checks their state,
 * and checks a line's points and bounds directly. Frame lengths, lifetimes and rates are chosen so
 * that the expected counts can be worked out by hand. Cloning is tested where settings and running
 * state could be confused.
 */
#include <gtest/gtest.h>

#include "platform/graphics/Animator.h"
#include "platform/graphics/LineRenderer.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/graphics/TrailRenderer.h"
#include "platform/testing/TestWorld.h"

using namespace engine;

TEST(Animator, BoolParametersItHasAndOnesItDoesNot) {
    TestWorld world;
    auto robot = world.Create("Robot");
    auto anim = robot->AddComponent<Animator>();
    anim->DeclareBool("dead");
    anim->DeclareBool("idle", true);
    anim->DeclareFloat("walk");
    EXPECT_FALSE(anim->GetBool("dead"));
    EXPECT_TRUE(anim->GetBool("idle"));
    anim->SetBool("dead", true);
    anim->SetBool("idle", false);
    EXPECT_TRUE(anim->GetBool("dead"));
    EXPECT_FALSE(anim->GetBool("idle"));

    anim->SetBool("Dead", true);  // names are exact
    EXPECT_FALSE(anim->GetBool("Dead"));
    anim->SetBool("walk", true);  // a float, not a bool
    EXPECT_EQ(anim->GetFloat("walk"), 0.0f);
    // A wrong name or type is logged, not thrown, and only by SetBool: reading the unknown Dead
    // above returned false without adding a line.
    EXPECT_EQ(world.log().lines(),
              (std::vector<std::string>{"Robot: the animator has no bool parameter Dead",
                                        "Robot: the animator has no bool parameter walk"}));

    auto copy = Instantiate(robot)->GetComponent<Animator>();
    // The clone takes the current value, not the false that dead was declared with.
    EXPECT_TRUE(copy->GetBool("dead"));
}

TEST(TrailRenderer, TakesPointsAsItMovesAndLetsThemFade) {
    TestWorld world(0.1);
    auto tracer = world.Create("Tracer");
    auto trail = tracer->AddComponent<TrailRenderer>();
    // Lies between two 0.1 s frames. The first point is kept at age 0.3 and dropped at 0.4, so
    // rounding cannot decide the result.
    trail->time = 0.35f;
    for (int i = 0; i < 3; ++i) {
        tracer->transform().SetPosition({float(i), 0, 0});
        world.Frame();
    }
    world.Frame();  // standing still adds nothing
    ASSERT_EQ(trail->positionCount(), 3);
    EXPECT_EQ(trail->points().back().position, Vector3(2, 0, 0));
    world.Frame();  // the first point is 0.4 s old
    EXPECT_EQ(trail->positionCount(), 2);

    auto copy = Instantiate(tracer)->GetComponent<TrailRenderer>();
    // A clone takes the settings but starts without the points of the original's path.
    EXPECT_EQ(copy->positionCount(), 0);
    EXPECT_FLOAT_EQ(copy->time, 0.35f);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST(ParticleSystem, ABurstPlaysForItsDurationAndEndsWhenItsParticlesDie) {
    TestWorld world(0.1);
    auto obj = world.Create("Explosion");
    // Inactive while it is set up; otherwise it could start playing with its default settings.
    obj->SetActive(false);
    auto fx = obj->AddComponent<ParticleSystem>();
    fx->loop = false;
    fx->duration = 0.5f;
    fx->emissionRate = 20;
    fx->startLifetime = 1;
    obj->SetActive(true);  // plays on awake
    EXPECT_TRUE(fx->isPlaying());
    world.Advance(0.6);
    EXPECT_FALSE(fx->isEmitting());
    // 20 particles a second for 0.5 s makes 10. Each lives 1 s, so at 0.6 s all remain and the
    // system still counts as playing although emission has ended.
    EXPECT_EQ(fx->particleCount(), 10);
    EXPECT_TRUE(fx->isPlaying());
    // Brings the time to 1.6 s, past the 1.5 s at which a particle emitted at the very end of the
    // burst would die.
    world.Advance(1.0);
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_EQ(fx->particleCount(), 0);

    fx->loop = true;
    fx->Play();
    world.Advance(2.05);
    EXPECT_TRUE(fx->isPlaying());
    EXPECT_NEAR(fx->particleCount(), 20, 2);  // a second's worth alive at a time
    // Ends emission but leaves existing particles to live out their time, at most one more second.
    fx->Stop();
    world.Advance(1.0);
    EXPECT_FALSE(fx->IsAlive());
}

TEST(LineRenderer, PointsAreCheckedAndSpanItsBounds) {
    TestWorld world;
    auto laser = world.Create("Laser")->AddComponent<LineRenderer>();
    // A new line accepts indexes 0 and 1 without being given a size first; 2 and -1 are out of
    // range and throw.
    laser->SetPosition(0, {1, 2, 3});
    laser->SetPosition(1, {-1, 0, 13});
    EXPECT_THROW(laser->SetPosition(2, {}), std::out_of_range);
    EXPECT_THROW(laser->GetPosition(-1), std::out_of_range);
    // The corners are taken per axis: x and y of the minimum come from the second point, its z
    // from the first.
    EXPECT_EQ(laser->bounds().min(), Vector3(-1, 0, 3));
    EXPECT_EQ(laser->bounds().max(), Vector3(1, 2, 13));
}
