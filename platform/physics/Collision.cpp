/*
 * Finds the other side of a contact through its body when it has one, otherwise through its static
 * collider.
 */
#include "platform/physics/Collision.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

SceneObject& Collision::sceneObject() const {
    if (rigidbody) return rigidbody->sceneObject();
    return collider->sceneObject();
}

Transform& Collision::transform() const {
    return sceneObject().transform();
}

}  // namespace engine
