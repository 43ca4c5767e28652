#pragma once
// The car's rocket launcher: two launch points (keys E and Q), each firing no faster than
// ShootDelay; the loaded rocket at a point disappears at launch and shows again a second
// before the point may fire again.
#include <memory>

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"

class GunRocket : public engine::Behaviour {
public:
    float ShootDelay = 0.5f;
    float LastShootTimeE = 0;
    float LastShootTimeQ = 0;
    engine::Ref<engine::SceneObject> Rocket;  // the rocket template
    engine::Ref<engine::SceneObject> RocketStartQ;
    engine::Ref<engine::SceneObject> RocketStartE;
    std::shared_ptr<engine::AudioClip> soundShot;
    engine::Ref<engine::AudioSource> audioSource;

    GunRocket() {
        Invokable("OnRocketE", &GunRocket::OnRocketE);
        Invokable("OnRocketQ", &GunRocket::OnRocketQ);
    }

    void ShootE();
    void ShootQ();
    void OnRocketE() { RocketStartE->SetActive(true); }
    void OnRocketQ() { RocketStartQ->SetActive(true); }

private:
    // Fires from `point` when its delay has passed; the rocket flies level, turned as the
    // point is turned about the other axes.
    void Launch(engine::SceneObject& point, float& lastShot, const engine::Quaternion& rotation,
                const char* reload);
};
