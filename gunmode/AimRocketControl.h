#pragma once
// The steering of a homing rocket: it climbs by angleChange each physics step at speed1,
// then from timeOn homes on the robot it picked at launch at speed2, and explodes by itself
// at timeDead. With no robot to pick it flies straight on at speed1 until then; a robot
// that dies on the way leaves it flying on as it was.
#include "platform/core/Behaviour.h"
#include "platform/physics/Rigidbody.h"

class AimRocketControl : public engine::Behaviour {
public:
    engine::Ref<engine::Rigidbody> rg;
    float speed1 = 20;
    float speed2 = 40;
    float timeOn = 0.5f;
    float timeDead = 5;
    float angleChange = -1;  // degrees of pitch per step before homing
    engine::Ref<engine::SceneObject> Explosion;
    bool aim = false;
    engine::Ref<engine::Transform> target;

    AimRocketControl() {
        Invokable("onAim", &AimRocketControl::onAim);
        Invokable("Dead", &AimRocketControl::Dead);
    }

    void Start() override;
    void FixedUpdate() override;
    void onAim() { aim = true; }
    void Dead();

private:
    bool hadTarget = false;  // a robot was there to pick at launch
};
