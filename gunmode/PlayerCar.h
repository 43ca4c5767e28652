#pragma once
// The health of the player's armed car: every hit rewrites the percentage label (red below
// 21 %); at 0 the car is destroyed once: its driving stops, the press effect comes and the
// lose panel follows 3 s later.
#include <vector>

#include "platform/audio/AudioListener.h"
#include "platform/core/Behaviour.h"

class PlayerCar : public engine::Behaviour {
public:
    float hp = 100;                                          // health now
    std::vector<engine::Ref<engine::Component>> offScripts;  // disabled when destroyed
    float hpStock = 0;                                       // health at the level's start
    engine::Ref<engine::SceneObject> press;                  // the press effect, shown then
    int lenScriprts = 0;

    // What scripts read: "PlayerCar.hp"; "PlayerCar.volume", the master volume, which the
    // car's loss turns off and a new fight turns on again.
    static void DescribeProbes(engine::ProbeList<PlayerCar>& probes) {
        probes.Field("hp", &PlayerCar::hp);
        probes.Field("volume", [](const PlayerCar&) { return engine::AudioListener::volume(); });
    }

    PlayerCar() { Invokable("Lose", &PlayerCar::Lose); }

    void Start() override;
    void SetDamage(float damage);
    void Dead();
    void Lose();
};
