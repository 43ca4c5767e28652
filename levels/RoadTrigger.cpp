#include "levels/RoadTrigger.h"

#include "levels/LevelUnlock.h"
#include "platform/physics/Collider.h"

// A closed gate hears no more of the car (the engine calls only active behaviours), so two
// parts of the car entering together count one pass.
void RoadTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.sceneObject().CompareTag("Player")) return;
    const int passes = CircleCounter;
    sceneObject().SetActive(false);
    if (passes < 0) {
        FinishPanel->SetActive(true);
        HUD->SetActive(false);
        Parking->SetActive(false);
        UnLockLevel();
    } else {
        otherTrigger->SetActive(true);
        --CircleCounter;
    }
}

void RoadTrigger::UnLockLevel() {
    LevelUnlock::Apply(firstLevelScene, sceneObject().name);
}
