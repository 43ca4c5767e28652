#include <gtest/gtest.h>

#include <set>

#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/core/Random.h"

using namespace engine;

TEST(Event, RemoveAllListenersKeepsSceneBoundOnes) {
    Event<int> e;
    std::vector<std::string> got;
    e.AddSceneListener([&](int v) { got.push_back("scene " + std::to_string(v)); });
    auto id = e.AddListener([&](int v) { got.push_back("a " + std::to_string(v)); });
    e.AddListener([&](int v) { got.push_back("b " + std::to_string(v)); });
    e.Invoke(1);
    e.RemoveListener(id);
    e.Invoke(2);
    e.RemoveAllListeners();
    e.Invoke(3);
    EXPECT_EQ(got,
              (std::vector<std::string>{"scene 1", "a 1", "b 1", "scene 2", "b 2", "scene 3"}));
}

TEST(Event, AListenerAddedWhileRunningWaitsForTheNextTime) {
    Event<> e;
    int calls = 0;
    e.AddListener([&] {
        ++calls;
        // The inner listener goes onto the event while Invoke is still running through it. The
        // count must stay 1, so a listener that adds more cannot stretch the current round.
        e.AddListener([&] { ++calls; });
    });
    e.Invoke();
    EXPECT_EQ(calls, 1);
}

TEST(Random, RangesAndSeeds) {
    Random::InitState(42);
    std::set<int> ints;
    // Started at the opposite ends so that the first draw already moves them towards real values.
    float lo = 1, hi = 0;
    for (int i = 0; i < 2000; ++i) {
        ints.insert(Random::Range(0, 3));
        const float f = Random::Range(0.0f, 1.0f);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
    }
    EXPECT_EQ(ints, (std::set<int>{0, 1, 2}));  // max excluded
    EXPECT_GE(lo, 0.0f);
    EXPECT_LE(hi, 1.0f);
    // An empty integer range gives its lower bound back instead of failing.
    EXPECT_EQ(Random::Range(5, 5), 5);
    Random::InitState(7);
    const int a = Random::Range(0, 1000000);
    Random::InitState(7);
    EXPECT_EQ(Random::Range(0, 1000000), a);
}

TEST(Random, EveryEngineStartsTheSequenceFromTheSameSeedWhateverTheLastOneDid) {
    auto draws = [](uint32_t reseed) {
        Engine engine;
        std::vector<int> got;
        for (int k = 0; k < 4; ++k)
            got.push_back(Random::Range(0, 1000000));
        Random::InitState(reseed);  // left for the next engine to undo
        Random::Range(0, 10);
        return got;
    };
    const std::vector<int> first = draws(11);
    EXPECT_EQ(draws(12), first);
}

TEST(Engine, ADeterministicRunCountsRealTimeInTheSecondsItsFramesWereGiven) {
    auto clock = std::make_shared<ManualClock>();
    Engine engine(clock);
    engine.SetDeterministic(true);
    clock->Advance(5);
    engine.Tick(1.0 / 60);
    clock->Advance(7);
    engine.Tick(1.0 / 60);
    EXPECT_DOUBLE_EQ(engine.realtimeSinceStartup(), 2.0 / 60);
    engine.SetDeterministic(false);
    EXPECT_DOUBLE_EQ(engine.realtimeSinceStartup(), 12);
}
