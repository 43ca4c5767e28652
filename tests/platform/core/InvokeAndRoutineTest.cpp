/*
 * Checks the two ways a behaviour can delay work: calls by name through Invoke, and routines that
 * pause at each co_await. Both move forward as the world's frames run, so the tests choose a frame
 * length and step to just before and just after each due time. Invoke and WaitSeconds follow
 * scaled game time, while WaitRealtime does not. The tests also cover how switching off,
 * destroying, cancelling or throwing affects pending work.
 */
#include <gtest/gtest.h>

#include "platform/core/Behaviour.h"
#include "platform/testing/TestWorld.h"

using namespace engine;

namespace {

class Timer : public Behaviour {
public:
    int fired = 0;
    // Ties the text name to the method; Invoke, IsInvoking and CancelInvoke find it by that text.
    Timer() { Invokable("Fire", &Timer::Fire); }
    void Fire() { ++fired; }
};

class Stepper : public Behaviour {
public:
    std::vector<std::string> steps;
    bool ready = false;

    // Leaves a mark after each wait, so the length of steps tells which wait the routine is held
    // at.
    Routine Run() {
        steps.push_back("first");
        co_await NextFrame{};
        steps.push_back("next frame");
        co_await WaitSeconds{1};
        steps.push_back("one second");
        co_await WaitUntil{[this] { return ready; }};
        steps.push_back("ready");
        co_await WaitRealtime{0.5f};
        steps.push_back("real half second");
    }
};

class Failing : public Behaviour {
public:
    Routine Run() {
        // Waiting once first means the exception comes out during a later frame and not inside
        // StartRoutine.
        co_await NextFrame{};
        throw std::runtime_error("bad designer data");
    }
};

TEST(Invoke, RunsAfterItsDelayInScaledTime) {
    TestWorld world(0.02);
    auto t = world.Create("T")->AddComponent<Timer>();
    t->Invoke("Fire", 0.5f);
    EXPECT_TRUE(t->IsInvoking("Fire"));
    // 0.48 s is short of the 0.5 s delay, and the 0.04 s added below brings it to 0.52. The
    // margins keep the result clear of rounding at the exact moment.
    world.Advance(0.48);
    EXPECT_EQ(t->fired, 0);
    world.Advance(0.04);
    EXPECT_EQ(t->fired, 1);
    EXPECT_FALSE(t->IsInvoking("Fire"));
}

TEST(Invoke, TimeScaleZeroHoldsIt) {
    TestWorld world(0.02);
    auto t = world.Create("T")->AddComponent<Timer>();
    t->Invoke("Fire", 0.1f);
    Time::timeScale = 0;
    world.Advance(2.0);
    EXPECT_EQ(t->fired, 0);
    Time::timeScale = 1;
    // The 2 s at scale 0 counted for nothing, so the whole 0.1 s delay still has to pass here.
    world.Advance(0.12);
    EXPECT_EQ(t->fired, 1);
}

TEST(Invoke, SurvivesDeactivationAndDiesWithTheBehaviour) {
    TestWorld world(0.02);
    auto a = world.Create("A")->AddComponent<Timer>();
    auto b = world.Create("B")->AddComponent<Timer>();
    a->Invoke("Fire", 0.1f);
    b->Invoke("Fire", 0.1f);
    // Switching an object off leaves its pending call in place, while destroying one drops the
    // call without a log line.
    a->sceneObject().SetActive(false);
    Destroy(Ref<SceneObject>(b->sceneObject()));
    world.Advance(0.2);
    EXPECT_EQ(a->fired, 1);
    EXPECT_FALSE(b);
    EXPECT_TRUE(world.log().lines().empty()) << world.log().lines().front();
}

TEST(Invoke, RepeatsCancelsAndLogsUnknownNames) {
    TestWorld world(0.02);
    auto t = world.Create("T")->AddComponent<Timer>();
    t->InvokeRepeating("Fire", 0.1f, 0.1f);
    // Due at 0.1, 0.2 and 0.3 s; the fourth would come at 0.4, after this stretch ends.
    world.Advance(0.35);
    EXPECT_EQ(t->fired, 3);
    t->CancelInvoke("Fire");
    world.Advance(0.5);
    EXPECT_EQ(t->fired, 3);

    // No method is registered under this name, so the call writes one log line quoting the name
    // and does not throw.
    t->Invoke("Fier", 0);
    EXPECT_EQ(world.log().lines().size(), 1u);
    EXPECT_NE(world.log().lines()[0].find("\"Fier\""), std::string::npos);
}

TEST(Routine, StepsThroughEveryKindOfWait) {
    TestWorld world(0.1);
    auto s = world.Create("S")->AddComponent<Stepper>();
    s->StartRoutine(s->Run());
    EXPECT_EQ(s->steps, (std::vector<std::string>{"first"}));  // first step at once
    world.Frame();
    EXPECT_EQ(s->steps.size(), 2u);
    // The one-second wait began in the frame before, so 0.95 s is too early and 1.05 s is enough.
    world.Advance(0.95);
    EXPECT_EQ(s->steps.size(), 2u);
    world.Advance(0.1);
    EXPECT_EQ(s->steps.size(), 3u);
    // WaitUntil has no time limit: the routine stays put until ready becomes true.
    world.Frames(3);
    EXPECT_EQ(s->steps.size(), 3u);
    s->ready = true;
    world.Frame();
    EXPECT_EQ(s->steps.size(), 4u);
    // Real time runs even with the game paused.
    Time::timeScale = 0;
    // The half second began in the frame that saw ready, so 0.45 s is too soon and 0.55 s is past
    // it, with game time standing still.
    world.Advance(0.45);
    EXPECT_EQ(s->steps.size(), 4u);
    world.Advance(0.1);
    EXPECT_EQ(s->steps.back(), "real half second");
}

TEST(Routine, StopsWhenItsObjectIsDeactivated) {
    TestWorld world(0.1);
    auto s = world.Create("S")->AddComponent<Stepper>();
    s->StartRoutine(s->Run());
    // Switching off ends the routine for good. Switching on again at once, with no frame between,
    // does not bring it back.
    s->sceneObject().SetActive(false);
    s->sceneObject().SetActive(true);
    world.Frames(5);
    EXPECT_EQ(s->steps, (std::vector<std::string>{"first"}));
}

TEST(Routine, DisablingTheBehaviourDoesNotStopIt) {
    TestWorld world(0.1);
    auto s = world.Create("S")->AddComponent<Stepper>();
    s->StartRoutine(s->Run());
    // Unlike switching off the object, disabling the component leaves its routines running.
    s->SetEnabled(false);
    world.Frame();
    EXPECT_EQ(s->steps.size(), 2u);
}

TEST(Routine, IsRefusedOnAnInactiveObjectAndStopsOnDestroy) {
    TestWorld world(0.1);
    auto s = world.Create("S")->AddComponent<Stepper>();
    s->sceneObject().SetActive(false);
    // The refusal returns 0 as the id and writes one log line. Run() only creates the routine; its
    // body has not begun, so steps stays empty.
    EXPECT_EQ(s->StartRoutine(s->Run()), 0u);
    EXPECT_TRUE(s->steps.empty());
    EXPECT_EQ(world.log().lines().size(), 1u);

    auto d = world.Create("D")->AddComponent<Stepper>();
    d->StartRoutine(d->Run());
    Destroy(Ref<SceneObject>(d->sceneObject()));
    world.Frames(3);  // the routine frame is gone with its behaviour (ASan would see it)
    EXPECT_FALSE(d);
}

TEST(Routine, AThrowingStepIsLoggedAndEndsTheRoutine) {
    TestWorld world(0.1);
    auto f = world.Create("F")->AddComponent<Failing>();
    f->StartRoutine(f->Run());
    // The first frame resumes the routine and it throws; the second shows that it is not resumed
    // again, as the log still holds one line.
    world.Frames(2);
    ASSERT_EQ(world.log().lines().size(), 1u);
    EXPECT_NE(world.log().lines()[0].find("bad designer data"), std::string::npos);
}

}  // namespace
