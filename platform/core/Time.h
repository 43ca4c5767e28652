#pragma once
// Frame and physics-step times. Scaled values follow timeScale; inside FixedUpdate
// deltaTime is the fixed step. Reset whenever an engine is created.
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
    static inline float deltaTime = 0;
    static inline float unscaledDeltaTime = 0;
    static inline float time = 0;  // scaled seconds since start
    static inline float unscaledTime = 0;
    static inline float fixedDeltaTime = 0.02f;
    static inline float fixedTime = 0;
    static inline float timeScale = 1;
    static inline float maximumDeltaTime = 1.0f / 3.0f;
    static inline uint64_t frameCount = 0;

    // Real seconds since the engine started, from its clock.
    static double realtimeSinceStartup();

    static void Reset();
};

}  // namespace engine
