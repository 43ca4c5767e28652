/*
 * Pushes the object's Rigidbody when shot, and counts its lifetime down frame by frame until it
 * runs out.
 */
#include "deformer/Bullet.h"

#include "platform/core/Objects.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"

void Bullet::Shoot(float _force) {
    GetComponent<engine::Rigidbody>()->AddForce(transform().forward() * _force,
                                                engine::ForceMode::VelocityChange);
}

void Bullet::Update() {
    killTime -= engine::Time::deltaTime;
    // Destroys the whole object, not just this component.
    if (killTime <= 0) engine::Destroy(engine::Ref<engine::SceneObject>(sceneObject()));
}
