// What every component may rely on: one engine at a time, shared state that each new
// engine starts afresh, one guard around everything it calls, one game clock, and the
// frame's phases in a fixed order whatever services take part.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/SharedState.h"
#include "platform/graphics/Screen.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/testing/TestWorld.h"

using namespace engine;

namespace {

int sharedCounter;
const SharedState sharedCounterReset([] { sharedCounter = 5; });

TEST(EngineContract, OneEngineAtATimeAndEachStartsFromTheSameSharedState) {
    {
        TestWorld first;
        EXPECT_THROW(TestWorld second, std::logic_error);
        EXPECT_EQ(&Engine::current(), &first.engine());  // the refused one changed nothing
        sharedCounter = 9;
        Time::timeScale = 0.25f;
        first.Frame();
    }
    EXPECT_EQ(Engine::currentOrNull(), nullptr);
    EXPECT_EQ(sharedCounter, 5);  // code between engines reads the start values
    EXPECT_EQ(Time::timeScale, 1.0f);
    sharedCounter = 11;
    TestWorld next;
    EXPECT_EQ(sharedCounter, 5);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(Time::frameCount, 0u);
}

TEST(EngineContract, FacadesFailClearlyWithoutAnEngine) {
    ASSERT_EQ(Engine::currentOrNull(), nullptr);
    EXPECT_THROW(Screen::width(), std::logic_error);
    EXPECT_THROW(Input::GetKey(KeyCode::Space), std::logic_error);
    EXPECT_THROW(Physics::Raycast({0, 0, 0}, {0, 0, 1}), std::logic_error);
}

class Waiter : public Behaviour {
public:
    std::vector<std::string> steps;
    Routine Throwing() {
        co_await WaitUntil{[]() -> bool { throw 42; }};  // not even a std::exception
        steps.push_back("never");
    }
    Routine Counting() {
        for (;;) {
            co_await NextFrame{};
            steps.push_back("frame");
        }
    }
};

TEST(EngineContract, ANonStandardThrowFromAWaitIsLoggedAndTheFrameGoesOn) {
    TestWorld world;
    auto w = world.Create("Waiter")->AddComponent<Waiter>();
    w->StartRoutine(w->Throwing());
    w->StartRoutine(w->Counting());
    world.Frames(3);
    EXPECT_EQ(w->steps, (std::vector<std::string>{"frame", "frame", "frame"}));
    // The guard's line is an error of the log, for strict runs to stop at.
    EXPECT_EQ(world.log().errors(),
              (std::vector<std::string>{"Waiter: (anonymous namespace)::Waiter.routine wait: "
                                        "unknown error"}));
    EXPECT_EQ(world.log().lines(), world.log().errors());
}

TEST(EngineContract, ServiceWorkIsGuardedAndRunsInItsPhase) {
    TestWorld world;
    std::vector<std::string> order;
    Engine& e = world.engine();
    // Attached out of order on purpose: the phase decides when it runs.
    e.Attach(Phase::EndOfFrame, "last", [&] { order.push_back("end of frame"); });
    e.Attach(Phase::Render, "drawing", [&] { order.push_back("render"); });
    e.Attach(Phase::FixedStep, "physics", [&] { order.push_back("fixed step"); });
    e.Attach(Phase::Input, "window", [&] { order.push_back("input"); });
    e.Attach(Phase::Input, "broken", [] { throw std::runtime_error("no device"); });
    e.Attach(Phase::Update, "after update", [&] { order.push_back("update"); });
    world.Frame(0.02);
    EXPECT_EQ(order, (std::vector<std::string>{"input", "fixed step", "update", "render",
                                               "end of frame"}));
    EXPECT_EQ(world.log().errors(), std::vector<std::string>{"broken: no device"});
}

class Timer : public Behaviour {
public:
    uint64_t firedOnFrame = 0;
    uint64_t waitedOnFrame = 0;
    Timer() { Invokable("Fire", &Timer::Fire); }
    void Fire() { firedOnFrame = Time::frameCount; }
    Routine Wait() {
        co_await WaitSeconds{0.3f};
        waitedOnFrame = Time::frameCount;
    }
};

TEST(EngineContract, DelaysAndWaitsCountOnOneClockEvenAfterAMonth) {
    TestWorld world;
    // A month of game time in a few frames: long frames and no fixed steps on the way.
    Time::timeScale = 1e7f;
    Time::fixedDeltaTime = 0;
    while (world.engine().gameTime() < 30 * 86400.0)
        world.Frame(1.0 / 3);
    Time::timeScale = 1;
    Time::fixedDeltaTime = 0.02f;
    // Where a float clock cannot tell 0.3 s apart (its steps are a quarter second here).
    ASSERT_GT(Time::timeAsDouble, 2.5e6);

    auto t = world.Create("Timer")->AddComponent<Timer>();
    t->Invoke("Fire", 0.3f);
    t->StartRoutine(t->Wait());
    const uint64_t asked = Time::frameCount;
    world.Advance(0.5);
    ASSERT_NE(t->firedOnFrame, 0u);
    EXPECT_EQ(t->firedOnFrame, t->waitedOnFrame);
    // 0.3 s at 60 frames a second (0.3f is a hair above 0.3).
    EXPECT_GE(t->firedOnFrame, asked + 18);
    EXPECT_LE(t->firedOnFrame, asked + 19);
}

}  // namespace
