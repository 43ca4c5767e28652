#include "levels/FinishTrigger.h"

#include "levels/LevelUnlock.h"
#include "platform/core/Objects.h"
#include "platform/physics/Collider.h"

void FinishTrigger::OnTriggerEnter(engine::Collider& other) {
    if (*won_ || !other.sceneObject().CompareTag("Player")) return;
    *won_ = true;
    WinPanel->SetActive(true);
    HUD_Panel->SetActive(false);
    engine::Destroy(engine::Ref<engine::SceneObject>(sceneObject()), 1);
    UnLockLevel();
}

void FinishTrigger::UnLockLevel() {
    LevelUnlock::Apply(firstLevelScene, sceneObject().name);
}
