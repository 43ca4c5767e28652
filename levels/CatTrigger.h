#pragma once
// One catapult of a CatapultScript scene: its arm, its trigger object and the zone that
// selects it. Entering shows the controller's start button and makes this the catapult the
// button fires; leaving hides the button and keeps the selection.
#include "levels/CatapultZone.h"
#include "platform/physics/HingeJoint.h"

class CatTrigger : public CatapultZone {
public:
    static engine::Ref<CatTrigger> Instance;  // the catapult selected now

    engine::Ref<engine::HingeJoint> hj;        // this catapult's arm
    engine::Ref<engine::SceneObject> Trigger;  // its trigger object, hidden while it launches

    void Start() override;

protected:
    void Arm() override;
    void Disarm() override;
};
