#include "gunmode/BulletEnemy.h"

#include "gunmode/Explosion.h"
#include "gunmode/PlayerCar.h"
#include "gunmode/WeaponEnemy.h"
#include "platform/core/Objects.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"

void BulletEnemy::Start() {
    transform().LookAt(*WeaponEnemy::target);
    rg->SetVelocity(transform().forward() * speed);
    timeFly = 0;
}

void BulletEnemy::FixedUpdate() {
    timeFly += engine::Time::deltaTime;
    if (timeFly < OffLookAt) transform().LookAt(*WeaponEnemy::target);
    rg->SetVelocity(transform().forward() * speed);
}

void BulletEnemy::OnCollisionEnter(const engine::Collision&) {
    engine::Destroy(engine::Ref<engine::SceneObject>(sceneObject()), destroyTimeCollision);
}

void BulletEnemy::OnTriggerEnter(engine::Collider& other) {
    engine::SceneObject& root = other.transform().root().sceneObject();
    if (root.CompareTag("Player")) root.GetComponent<PlayerCar>()->SetDamage(float(damage));
    ::Explosion::At(Explosion, transform());
    engine::Destroy(engine::Ref<engine::SceneObject>(sceneObject()));
}
