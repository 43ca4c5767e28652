#include "gunmode/WeaponEnemyLaser.h"

#include "gunmode/Aiming.h"
#include "gunmode/PlayerCar.h"
#include "gunmode/StaticVarGun.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

void WeaponEnemyLaser::OnCreate() {
    fireTimer = engine::Random::Range(-4.0f, -1.0f);
    laserLine = GetComponent<engine::LineRenderer>();
}

void WeaponEnemyLaser::Update() {
    transform().LookAt(*StaticVarGun::player);
    fireTimer += engine::Time::deltaTime;
    if (!(fireTimer > fireRate)) return;
    StaticVarGun::audioLaserSound->Play();
    fireTimer = 0;
    const engine::Vector3 origin = transform().position();
    laserLine->SetPosition(0, origin);
    const engine::Vector3 direction =
        Aiming::SpreadDirection(transform().forward(), AddBulletSpread, BulletSpreadVariance);
    if (auto hit = engine::Physics::Raycast(origin, direction, gunRange, Mask)) {
        laserLine->SetPosition(1, hit->point);
        if (hit->collider->transform().root().sceneObject().CompareTag("Player"))
            StaticVarGun::PlayerScript->SetDamage(damage);
    } else {
        laserLine->SetPosition(1, origin + transform().forward() * gunRange);
    }
    StartRoutine(ShotEffect());
}

engine::Routine WeaponEnemyLaser::ShotEffect() {
    laserLine->SetEnabled(true);
    co_await engine::WaitSeconds{laserDuration};
    laserLine->SetEnabled(false);
}
