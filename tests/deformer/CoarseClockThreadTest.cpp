// The clock a dent reads at every vertex: cheap to look at on the real clock, exact on a
// test's clock.
#include "deformer/CoarseClock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "platform/core/Engine.h"

using MeshDeformer::CoarseClock;

namespace {

// The system's steady clock, counting how often it is read.
class CountingSteadyClock : public engine::SteadyClock {
public:
    double Now() override {
        ++reads;
        return SteadyClock::Now();
    }
    std::atomic<int> reads{0};
};

}  // namespace

TEST(CoarseClock, OnTheSteadyClockLooksReadTheClockOnlyAfterTicksAndKeepUpWithIt) {
    auto steady = std::make_shared<CountingSteadyClock>();
    engine::Engine engine(steady);
    CoarseClock reader(engine);

    // Look for 20 ms of the clock's own time (five seconds at most by the wall).
    const double start = reader.Now();
    const int readsBefore = steady->reads;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    long looks = 0;
    int changes = 0;
    double last = start;
    while (last - start < 0.02 && std::chrono::steady_clock::now() < deadline) {
        const double now = reader.Now();
        ++looks;
        EXPECT_GE(now, last);
        if (now != last) ++changes;
        last = now;
    }
    const int reads = steady->reads - readsBefore;
    EXPECT_GE(last - start, 0.02);  // it went on with the clock
    EXPECT_GE(changes, 4);
    EXPECT_LE(reads, changes + 1);  // the clock is read only when a tick made the reading stale
    EXPECT_LT(reads * 100L, looks);
    EXPECT_LE(last, engine.realtimeSinceStartup());  // never ahead of the clock
}

TEST(CoarseClock, AnyOtherClockIsReadAtEveryLook) {
    auto manual = std::make_shared<engine::ManualClock>();
    engine::Engine engine(manual);
    CoarseClock reader(engine);
    EXPECT_EQ(reader.Now(), 0);
    for (const double step : {0.001, 0.5, 1e-9}) {
        const double before = reader.Now();
        manual->Advance(step);
        EXPECT_EQ(reader.Now(), before + step);
    }
}
