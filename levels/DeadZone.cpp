#include "levels/DeadZone.h"

#include "levels/LevelUnlock.h"
#include "platform/core/Objects.h"
#include "platform/physics/Collider.h"

void DeadZone::OnTriggerEnter(engine::Collider& other) {
    // The zone goes at the end of the frame; whatever else falls in before then is too late.
    if (*over_) return;
    const engine::SceneObject& entering = other.sceneObject();
    if (entering.CompareTag("Player")) {
        LosePanel->SetActive(true);
        HUD_Panel->SetActive(false);
        End();
    } else if (entering.CompareTag("Enemy")) {
        if (--CounterEnemyDeath > 0) return;
        WinPanel->SetActive(true);
        HUD_Panel->SetActive(false);
        if (!LastLevel) UnLockLevel();
        End();
    }
}

void DeadZone::UnLockLevel() {
    LevelUnlock::Apply(firstLevelScene, sceneObject().name);
}

void DeadZone::End() {
    *over_ = true;
    engine::Destroy(engine::Ref<engine::SceneObject>(sceneObject()));
}
