#pragma once
// A losing obstacle: the player's car hitting it loses the level and closes the lap gates.
#include "platform/core/Behaviour.h"

class ObjectCollision : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> LoserPanel;
    engine::Ref<engine::SceneObject> RoadTrigger;  // the lap gates
    engine::Ref<engine::SceneObject> HUD;

    void OnCollisionEnter(const engine::Collision& collision) override;
};
