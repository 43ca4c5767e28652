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
}

void BulletPlayer::OnTriggerEnter(engine::Collider& other) {
    engine::SceneObject& struck = other.sceneObject();
    if (struck.CompareTag("Robot")) struck.GetComponent<Robot>()->damage(damage);
    StaticVarGun::audioSourceExplosionRocket->PlayOneShot(StaticVarGun::audioClipExplosionRocket);
    ::Explosion::At(Explosion, transform());
    engine::Destroy(engine::Ref<engine::SceneObject>(sceneObject()));
}
