#pragma once
// What the three catapult zones share: they answer only the player's car, known by the tag
// "Player" on the root of the entering collider's hierarchy (a collider anywhere in the
// car counts; a car tagged only below its root does not). Entering arms the zone's
// catapult, leaving hides the start button and keeps the selection.
#include "platform/core/Behaviour.h"

class CatapultZone : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    CatapultZone() = default;

    virtual void Arm() = 0;
    virtual void Disarm() = 0;
};
