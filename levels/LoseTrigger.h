#pragma once
// A bus-run obstacle that loses the level: the player's car (the entering part, or the car it
// belongs to, tagged "Player") shows the lose panel.
#include "platform/core/Behaviour.h"

class LoseTrigger : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};
