#include "gunmode/AimRocketControl.h"

#include "gunmode/Explosion.h"
#include "platform/core/Objects.h"

void AimRocketControl::Start() {
    if (auto robot = engine::SceneObject::FindWithTag("Robot")) target = robot->transform();
    hadTarget = static_cast<bool>(target);
    Invoke("onAim", timeOn);
    Invoke("Dead", timeDead);
}

void AimRocketControl::FixedUpdate() {
    float speed = speed1;
    if (aim) {
        if (!target) return;
        transform().LookAt(*target);
        speed = speed2;
    } else if (hadTarget) {
        const engine::Vector3 angles = transform().eulerAngles();
        transform().SetEulerAngles({angles.x + angleChange, angles.y, angles.z});
    }
    rg->SetVelocity(transform().forward() * speed);
}

void AimRocketControl::Dead() {
    ::Explosion::At(Explosion, transform());
    engine::Destroy(engine::Ref<engine::SceneObject>(sceneObject()));
}
