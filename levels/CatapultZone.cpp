#include "levels/CatapultZone.h"

#include "platform/physics/Collider.h"

namespace {
bool IsPlayerCar(const engine::Collider& other) {
    return other.sceneObject().transform().root().sceneObject().CompareTag("Player");
}
}  // namespace

void CatapultZone::OnTriggerEnter(engine::Collider& other) {
    if (IsPlayerCar(other)) Arm();
}

void CatapultZone::OnTriggerExit(engine::Collider& other) {
    if (IsPlayerCar(other)) Disarm();
}
