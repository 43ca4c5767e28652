#pragma once
// Frame and physics-step times. Scaled values follow timeScale; inside FixedUpdate
// deltaTime is the fixed step. The float fields are views of the engine's clocks, which
// count in double precision (timeAsDouble is the game clock itself). Every new engine
// starts them afresh.
#include <cstdint>
#include <memory>

namespace engine {

// The real-time clock, injectable: tests use a manual one.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() = 0;  // seconds, any origin, never decreasing
};

class SteadyClock : public Clock {
public:
    double Now() override;
};

class ManualClock : public Clock {
public:
    double Now() override { return now_; }
    void Advance(double seconds) { now_ += seconds; }

private:
    double now_ = 0;
};

struct Time {
    static float deltaTime;
    static float unscaledDeltaTime;
    static float time;  // scaled seconds since start
    static double timeAsDouble;
    static float unscaledTime;
    static float fixedDeltaTime;
    static float fixedTime;
    static float timeScale;
    static float maximumDeltaTime;
    static uint64_t frameCount;

    // Real seconds since the engine started, from its clock; 0 when no engine runs.
    static double realtimeSinceStartup();
};

}  // namespace engine
