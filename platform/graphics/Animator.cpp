/*
 * Bool and float parameters share one map, a bool being kept as 1 or 0 in the same float slot.
 * Setters and getters all go through Find, so a write sticks only after a declaration of the same
 * kind.
 */
#include "platform/graphics/Animator.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace engine {

void Animator::DeclareBool(std::string name, bool initial) {
    params_[std::move(name)] = {true, initial ? 1.0f : 0.0f};
}

void Animator::DeclareFloat(std::string name, float initial) {
    params_[std::move(name)] = {false, initial};
}

// The maps are mutable, so this const lookup can hand the setters a writable entry. reported_ is
// keyed by name alone: a missing parameter and a later wrong-kind request for that name share one
// log line.
Animator::Param* Animator::Find(std::string_view name, bool isBool) const {
    auto it = params_.find(name);
    if (it != params_.end() && it->second.isBool == isBool) return &it->second;
    if (!reported_.contains(name)) {
        reported_.emplace(name);
        Log(sceneObject().name + ": the animator has no " + (isBool ? "bool" : "float") +
            " parameter " + std::string(name));
    }
    return nullptr;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Param* p = Find(name, true)) p->value = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(std::string_view name) const {
    const Param* p = Find(name, true);
    return p && p->value != 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (Param* p = Find(name, false)) p->value = value;
}

float Animator::GetFloat(std::string_view name) const {
    const Param* p = Find(name, false);
    return p ? p->value : 0.0f;
}

}  // namespace engine
