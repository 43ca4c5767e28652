#pragma once
// A trigger volume ahead of a cross: anything driving into it releases the cross after a
// delay. Every entry asks for one more release; a released cross is launched only once.
#include "platform/core/Behaviour.h"

class KrestikTrigger : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> ForceObject;  // the inactive cross
    float time = 0;                                // seconds before the release

    KrestikTrigger() { Invokable("addForceOn", &KrestikTrigger::addForceOn); }

    void OnTriggerEnter(engine::Collider&) override;

private:
    void addForceOn();
};
