// The clock a dent reads at every vertex, on the steady clock: the ticker thread's ticks
// move its reading on. How the reading follows the ticks is CoarseClockTest's, tick by
// tick; here the ticker runs as it does in the game, so the test waits for what it checks.
#include "deformer/CoarseClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/core/Engine.h"

using MeshDeformer::CoarseClock;

TEST(CoarseClock, OnTheSteadyClockTheTickerMovesTheReadingOn) {
    engine::Engine engine;
    CoarseClock reader(engine);

    // However long the ticker waits for a core, its ticks come: wait for four of them to
    // show. The guard only ends a wait that would otherwise never end.
    const auto guard = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    double last = reader.Now();
    int changes = 0;
    while (changes < 4) {
        ASSERT_LT(std::chrono::steady_clock::now(), guard) << "the ticker stopped ticking";
        const double now = reader.Now();
        EXPECT_GE(now, last);  // never back
        if (now != last) ++changes;
        last = now;
        std::this_thread::yield();  // leave the core to the ticker on a busy machine
    }
    EXPECT_LE(last, engine.realtimeSinceStartup());  // never ahead of the clock
}
