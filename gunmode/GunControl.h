#pragma once
// The armed car's fire controls: the left mouse button fires the gun, E and Q the rockets
// when they are fitted; and the damage counter, which hides a set time after the last hit
// and starts again from 0.
#include "platform/core/Behaviour.h"

class Gun;
class GunRocket;

class GunControl : public engine::Behaviour {
public:
    engine::Ref<Gun> gun;              // the mounted gun
    engine::Ref<GunRocket> gunRocket;  // the car's launcher
    bool rockets = false;              // rockets fitted
    static float damageInfoTextTime;   // seconds before the counter hides
    static int damagePoint;            // the counter's sum

    void Start() override;
    void Update() override;

    // What the fire keys and the on-screen fire buttons do: nothing once the car is
    // destroyed (this control is off then), and no rocket from a car without rockets.
    void FireGun();
    void FireRocketE();
    void FireRocketQ();
};
