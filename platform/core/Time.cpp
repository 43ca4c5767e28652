#include "platform/core/Time.h"

#include <chrono>

#include "platform/core/Engine.h"

namespace engine {

double SteadyClock::Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double Time::realtimeSinceStartup() {
    Engine* e = Engine::currentOrNull();
    return e ? e->realtimeSinceStartup() : 0.0;
}

void Time::Reset() {
    deltaTime = unscaledDeltaTime = time = unscaledTime = fixedTime = 0;
    fixedDeltaTime = 0.02f;
    timeScale = 1;
    maximumDeltaTime = 1.0f / 3.0f;
    frameCount = 0;
}

}  // namespace engine
