/*
 * Turns each co_await into a RoutineWait record on the promise and suspends, leaving Ready to poll
 * that record until its frame, deadline or condition has come.
 */
#include "platform/core/Routine.h"

#include "platform/core/AsyncOperation.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace engine {

bool RoutineWait::Ready() const {
    // A wait begun in frame 7 is not ready before frame 8, even for zero seconds; a condition is
    // not even called until then.
    if (Time::frameCount <= frame) return false;
    switch (kind) {
        case kNone:
        case kFrame:
            return true;
        case kScaled:
            return Engine::current().Reached(until);
        case kRealtime:
            return Time::realtimeSinceStartup() >= until;
        case kCondition:
            return condition();
    }
    return true;
}

using Promise = Routine::promise_type;

std::suspend_always Promise::await_transform(NextFrame) {
    wait = {RoutineWait::kFrame, Time::frameCount, 0, {}};
    return {};
}
std::suspend_always Promise::await_transform(WaitSeconds w) {
    // The deadline is absolute: at game time 10, a wait of 2 seconds stores 12.
    wait = {RoutineWait::kScaled, Time::frameCount, Engine::current().gameTime() + w.seconds, {}};
    return {};
}
std::suspend_always Promise::await_transform(WaitRealtime w) {
    wait = {RoutineWait::kRealtime, Time::frameCount, Time::realtimeSinceStartup() + w.seconds, {}};
    return {};
}
std::suspend_always Promise::await_transform(WaitUntil w) {
    wait = {RoutineWait::kCondition, Time::frameCount, 0, std::move(w.condition)};
    return {};
}
std::suspend_always Promise::await_transform(AsyncOperation& op) {
    // Captures the operation by reference, so it must outlive the wait.
    wait = {RoutineWait::kCondition, Time::frameCount, 0, [&op] { return op.isDone(); }};
    return {};
}

}  // namespace engine
