// The clock a dent reads at every vertex: it reads the engine's clock again only after a
// tick, and on a clock other than the steady one at every look.
#include "deformer/CoarseClock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>

#include "platform/core/Engine.h"

using MeshDeformer::CoarseClock;

namespace {

// A manual clock that counts how often it is read.
class CountingClock : public engine::ManualClock {
public:
    double Now() override {
        ++reads;
        return ManualClock::Now();
    }
    int reads = 0;
};

struct CoarseClockTest : ::testing::Test {
    std::shared_ptr<CountingClock> clock = std::make_shared<CountingClock>();
    engine::Engine engine{clock};
    std::atomic<uint32_t> ticks{0};
};

TEST_F(CoarseClockTest, LooksBetweenTicksGiveTheLastReadingWithoutReadingTheClock) {
    CoarseClock reader(engine, ticks);
    clock->Advance(1);
    const int readsBefore = clock->reads;
    EXPECT_EQ(reader.Now(), 1);  // the first look reads
    EXPECT_EQ(clock->reads, readsBefore + 1);

    clock->Advance(0.25);
    for (int look = 0; look < 1000; ++look)
        EXPECT_EQ(reader.Now(), 1);
    EXPECT_EQ(clock->reads, readsBefore + 1);

    ticks.fetch_add(1);
    EXPECT_EQ(reader.Now(), 1.25);  // a tick: the reading catches up at the next look
    EXPECT_EQ(reader.Now(), 1.25);
    EXPECT_EQ(clock->reads, readsBefore + 2);

    // Ticks missed between two looks cost one read.
    clock->Advance(0.5);
    ticks.fetch_add(3);
    EXPECT_EQ(reader.Now(), 1.75);
    EXPECT_EQ(clock->reads, readsBefore + 3);
}

// The tick count wraps round after 2^32 ticks; a tick is a change of the count, not a
// larger one.
TEST_F(CoarseClockTest, ATickAcrossTheCountsWrapStillReads) {
    ticks.store(UINT32_MAX);
    CoarseClock reader(engine, ticks);
    EXPECT_EQ(reader.Now(), 0);
    clock->Advance(2);
    EXPECT_EQ(reader.Now(), 0);
    ticks.fetch_add(1);
    EXPECT_EQ(reader.Now(), 2);
}

TEST_F(CoarseClockTest, AnyOtherClockThanTheSteadyOneIsReadAtEveryLook) {
    CoarseClock reader(engine);
    EXPECT_EQ(reader.Now(), 0);
    for (const double step : {0.001, 0.5, 1e-9}) {
        const double before = reader.Now();
        clock->Advance(step);
        EXPECT_EQ(reader.Now(), before + step);
    }
}

}  // namespace
