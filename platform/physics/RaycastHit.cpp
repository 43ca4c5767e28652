#include "platform/physics/RaycastHit.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

Transform& RaycastHit::transform() const {
    if (rigidbody) return rigidbody->transform();
    return collider->transform();
}

}  // namespace engine
