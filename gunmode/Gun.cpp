#include "gunmode/Gun.h"

#include <algorithm>
#include <string>

#include "gunmode/Aiming.h"
#include "gunmode/GunControl.h"
#include "gunmode/Robot.h"
#include "gunmode/StaticVarGun.h"
#include "platform/core/Objects.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Text.h"

void Gun::Shoot() {
    if (!(engine::Time::time > LastShootTime + ShootDelay)) return;
    audioSource->PlayOneShot(soundShot);
    const engine::Vector3 direction =
        Aiming::SpreadDirection(transform().forward(), AddBulletSpread, BulletSpreadVariance);
    const engine::Vector3 origin = BulletSpawnPoint->position();
    const auto hit = engine::Physics::Raycast(origin, direction, engine::Physics::kInfinity, Mask);
    if (!hit) return;

    auto trail = engine::Instantiate(BulletTrail, origin, engine::kIdentityRotation);
    StartRoutine(SpawnTrail(trail, hit->point));
    LastShootTime = engine::Time::time;

    engine::SceneObject& struck = hit->collider->sceneObject();
    if (!struck.CompareTag("Robot")) return;
    Robot& robot = *struck.GetComponent<Robot>();
    if (robot.dead) return;
    robot.damage(damage);
    GunControl::damageInfoTextTime = addSecTextDamageInfo;
    GunControl::damagePoint += damagePoint;
    engine::Text& label = *StaticVarGun::textDamage;
    label.text = std::to_string(GunControl::damagePoint);
    if (!label.sceneObject().activeSelf()) label.sceneObject().SetActive(true);
}

engine::Routine Gun::SpawnTrail(engine::Ref<engine::TrailRenderer> trail, engine::Vector3 hit) {
    const engine::Vector3 start = trail->transform().position();
    for (float t = 0; t < 1;) {
        trail->transform().SetPosition(start + (hit - start) * std::clamp(t, 0.0f, 1.0f));
        t += engine::Time::deltaTime / trail->time;
        co_await engine::NextFrame{};
    }
    trail->transform().SetPosition(hit);
    engine::Destroy(engine::Ref<engine::SceneObject>(trail->sceneObject()), trail->time);
}
