#include "levels/RespawnZone.h"

#include "platform/physics/Collider.h"

void RespawnZone::OnTriggerEnter(engine::Collider& other) {
    if (!other.sceneObject().CompareTag("Player")) return;
    other.transform().SetPosition(RespawnPoint->transform().position());
}
