#include "gunmode/BulletPlayer.h"

#include "gunmode/Explosion.h"
#include "gunmode/Robot.h"
#include "gunmode/StaticVarGun.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Objects.h"
#include "platform/physics/Collider.h"

void BulletPlayer::Start() {
    const engine::Vector3 angles = transform().eulerAngles();
    transform().SetEulerAngles({0, angles.y, angles.z});
    rg->SetVelocity(transform().forward() * speed);
    if (lifeTime > 0) engine::Destroy(engine::Ref<engine::SceneObject>(sceneObject()), lifeTime);
}

void BulletPlayer::OnTriggerEnter(engine::Collider& other) {
    engine::SceneObject& struck = other.sceneObject();
    // Two rockets homing on one robot meet just before it: they fly through each other.
    if (struck.GetComponent<BulletPlayer>()) return;
    if (struck.CompareTag("Robot")) struck.GetComponent<Robot>()->damage(damage);
    StaticVarGun::audioSourceExplosionRocket->PlayOneShot(StaticVarGun::audioClipExplosionRocket);
    ::Explosion::At(Explosion, transform());
    engine::Destroy(engine::Ref<engine::SceneObject>(sceneObject()));
}
