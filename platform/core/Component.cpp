/*
 * Stores the enabled flag, and calls the engine just for created components; for others
 * NotifyActivated reads the flag at first activation.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!owner_ || !created_ || destroying_) return;
    Engine& e = Engine::current();
    if (enabled && owner_->activeInHierarchy_ && owner_->live_)
        e.Activate(*this);
    else if (!enabled && activated_)
        e.Deactivate(*this);
}

}  // namespace engine
