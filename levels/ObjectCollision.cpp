#include "levels/ObjectCollision.h"

#include "platform/physics/Collision.h"

void ObjectCollision::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.sceneObject().CompareTag("Player")) return;
    LoserPanel->SetActive(true);
    RoadTrigger->SetActive(false);
    HUD->SetActive(false);
}
