#include "tuning/NumberDead.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

void NumberDead::OnTriggerEnter(engine::Collider&) {
    if (addRG) return;
    addRG = true;  // first, so that the plate falls off once whatever follows
    transform().SetParent(nullptr, true);
    sceneObject().AddComponent<engine::Rigidbody>();
    GetComponent<engine::BoxCollider>()->isTrigger = false;
}
