/*
 * Forwards delayed calls and routines to the running engine, which keeps them, while the behaviour
 * holds just its table of named methods; the forwarding calls throw when no engine runs.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/Engine.h"

namespace engine {

Behaviour::~Behaviour() = default;

// With a duplicate name the first one registered wins. The pointer leads into invokables_, so
// registering another method may make it stale.
const std::function<void(Behaviour&)>* Behaviour::FindInvokable(std::string_view name) const {
    for (auto& [n, fn] : invokables_)
        if (n == name) return &fn;
    return nullptr;
}

void Behaviour::Invoke(std::string_view name, float delay) {
    Engine::current().ScheduleInvoke(*this, name, delay, -1);
}

void Behaviour::InvokeRepeating(std::string_view name, float delay, float repeatRate) {
    // A rate of zero or less becomes -1, the mark for a single call.
    Engine::current().ScheduleInvoke(*this, name, delay, repeatRate > 0 ? repeatRate : -1);
}

void Behaviour::CancelInvoke() {
    Engine::current().CancelInvokes(*this, std::nullopt);
}
void Behaviour::CancelInvoke(std::string_view name) {
    Engine::current().CancelInvokes(*this, name);
}
bool Behaviour::IsInvoking(std::string_view name) const {
    return Engine::current().HasInvoke(*this, name);
}

RoutineId Behaviour::StartRoutine(Routine routine) {
    return Engine::current().StartRoutine(*this, std::move(routine));
}
void Behaviour::StopRoutine(RoutineId id) {
    Engine::current().StopRoutine(*this, id);
}
void Behaviour::StopAllRoutines() {
    Engine::current().StopRoutinesOf(*this);
}

}  // namespace engine
