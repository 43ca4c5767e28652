#include "gunmode/GunRocket.h"

#include "platform/core/Objects.h"
#include "platform/core/Time.h"

void GunRocket::ShootE() {
    engine::Quaternion rotation = RocketStartE->transform().rotation();
    rotation.x = 0;
    Launch(*RocketStartE, LastShootTimeE, glm::normalize(rotation), "OnRocketE");
}

void GunRocket::ShootQ() {
    const engine::Vector3 angles = RocketStartQ->transform().eulerAngles();
    Launch(*RocketStartQ, LastShootTimeQ, engine::Euler(0, angles.y, angles.z), "OnRocketQ");
}

void GunRocket::Launch(engine::SceneObject& point, float& lastShot,
                       const engine::Quaternion& rotation, const char* reload) {
    if (!(engine::Time::time > lastShot + ShootDelay)) return;
    audioSource->PlayOneShot(soundShot);
    lastShot = engine::Time::time;
    engine::Instantiate(Rocket, point.transform().position(), rotation);
    point.SetActive(false);
    Invoke(reload, ShootDelay - 1);
}
