#include "levels/ParkingZone.h"

#include "levels/LevelUnlock.h"
#include "platform/core/Objects.h"
#include "platform/physics/Collider.h"

void ParkingZone::OnTriggerEnter(engine::Collider& other) {
    if (*won_ || !other.sceneObject().CompareTag("Player")) return;
    *won_ = true;
    WinPanel->SetActive(true);
    HUD_Panel->SetActive(false);
    Konus->SetActive(false);
    engine::Destroy(engine::Ref<engine::SceneObject>(sceneObject()), 1);
    UnLockLevel();
}

void ParkingZone::UnLockLevel() {
    LevelUnlock::Apply(firstLevelScene, sceneObject().name);
}
