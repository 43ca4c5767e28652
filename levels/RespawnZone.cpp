#include "levels/RespawnZone.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

// The part that entered lands on the point. When it is a piece of a larger body (a car's
// collider sits on its body, below the root that carries the rigid body), the whole body
// moves with it, so the car comes back in one piece.
void RespawnZone::OnTriggerEnter(engine::Collider& other) {
    if (!other.sceneObject().CompareTag("Player")) return;
    engine::Transform& part = other.transform();
    const engine::Ref<engine::Rigidbody> body = other.attachedRigidbody();
    engine::Transform& moved = body ? body->transform() : part;
    moved.SetPosition(moved.position() + (RespawnPoint->transform().position() - part.position()));
}
