/*
 * Passes each call on to the current physics world, so gravity, rays and bakes concern whichever
 * world is current at the time of the call.
 */
#include "platform/physics/Physics.h"

#include "platform/core/SharedState.h"
#include "platform/physics/MeshBakery.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

// False until the function given to SharedState below sets it to true.
bool Physics::queriesHitTriggers;

namespace {
const SharedState shared([] { Physics::queriesHitTriggers = true; });
}  // namespace

std::optional<RaycastHit> Physics::Raycast(const Vector3& origin, const Vector3& direction,
                                           float maxDistance, uint32_t layerMask) {
    return PhysicsWorld::Current().Raycast(origin, direction, maxDistance, layerMask);
}

Vector3 Physics::gravity() {
    return PhysicsWorld::Current().gravity();
}

void Physics::SetGravity(const Vector3& g) {
    PhysicsWorld::Current().SetGravity(g);
}

MeshBake Physics::BakeMesh(uint64_t meshId, bool convex) {
    return PhysicsWorld::Current().bakery().Prepare(meshId, convex);
}

MeshBake Physics::BakeMesh(uint64_t meshId, const MeshCollider& collider) {
    // The hull choice is read now and fixed in the bake; changing the collider afterwards does not
    // alter it.
    return PhysicsWorld::Current().bakery().Prepare(meshId, collider.collidesAsHull());
}

}  // namespace engine
