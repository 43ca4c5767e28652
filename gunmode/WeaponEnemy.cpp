#include "gunmode/WeaponEnemy.h"

#include "platform/core/Objects.h"
#include "platform/core/SharedState.h"
#include "platform/core/Time.h"

engine::Ref<engine::Transform> WeaponEnemy::target;

namespace {

const engine::SharedState shared([] { WeaponEnemy::target = nullptr; });

}  // namespace

void WeaponEnemy::Update() {
    timeLastFire += engine::Time::deltaTime;
    if (timeLastFire > timePause) {
        timeLastFire = 0;
        // The projectile turns to its target itself when it starts.
        engine::Instantiate(bullet, pointFire->position(), engine::kIdentityRotation);
    }
}
