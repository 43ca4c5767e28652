#pragma once
// One of a pair of lap gates that name each other: passing one closes it and opens the
// other, so only a driven lap counts; once its count of further passes has run out, the
// next pass finishes the level. A gate with CircleCounter n finishes on its (n + 2)-th pass.
#include "platform/core/Behaviour.h"
#include "platform/core/Probe.h"

class RoadTrigger : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> otherTrigger;  // the partner gate
    int CircleCounter = 0;  // further passes through this gate before the finish
    engine::Ref<engine::SceneObject> FinishPanel;
    engine::Ref<engine::SceneObject> HUD;
    engine::Ref<engine::SceneObject> Parking;
    int firstLevelScene = -1;  // build index of the level list's first level

    static void DescribeProbes(engine::ProbeList<RoadTrigger>& probes) {
        probes.Field("CircleCounter", &RoadTrigger::CircleCounter);
    }

    void OnTriggerEnter(engine::Collider& other) override;
    void UnLockLevel();
};
