/*
 * Holds the time fields as plain statics whose start values come from one registered reset, while
 * real time is asked of the current engine.
 */
#include "platform/core/Time.h"

#include <chrono>

#include "platform/core/Engine.h"
#include "platform/core/SharedState.h"

namespace engine {

double SteadyClock::Now() {
    using namespace std::chrono;
    // Counts from an arbitrary origin, so only the difference between two readings means anything.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double Time::realtimeSinceStartup() {
    Engine* e = Engine::currentOrNull();
    return e ? e->realtimeSinceStartup() : 0.0;
}

float Time::deltaTime;
float Time::unscaledDeltaTime;
float Time::time;
double Time::timeAsDouble;
float Time::unscaledTime;
float Time::fixedDeltaTime;
float Time::fixedTime;
float Time::timeScale;
float Time::maximumDeltaTime;
uint64_t Time::frameCount;

namespace {
// Runs once during static initialisation and again at every ResetAll; a step of 0.02 gives 50
// fixed steps per scaled second.
const SharedState shared([] {
    Time::deltaTime = Time::unscaledDeltaTime = Time::time = Time::unscaledTime = 0;
    Time::timeAsDouble = 0;
    Time::fixedTime = 0;
    Time::fixedDeltaTime = 0.02f;
    Time::timeScale = 1;
    Time::maximumDeltaTime = 1.0f / 3.0f;
    Time::frameCount = 0;
});
}  // namespace

}  // namespace engine
