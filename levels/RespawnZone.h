#pragma once
// Puts the player's car that drives in back at a respawn point, heading and speed as they
// were.
#include "platform/core/Behaviour.h"

class RespawnZone : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> RespawnPoint;  // where the car comes back

    void OnTriggerEnter(engine::Collider& other) override;
};
