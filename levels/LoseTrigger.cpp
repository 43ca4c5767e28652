#include "levels/LoseTrigger.h"

#include "platform/physics/Collider.h"
#include "profile/StaticVar.h"

void LoseTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.sceneObject().CompareTag("Player") &&
        !other.transform().root().sceneObject().CompareTag("Player"))
        return;
    StaticVar::LosePanel->SetActive(true);
}
