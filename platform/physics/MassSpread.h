#pragma once
// How a body's mass lies in its colliders: spread evenly over the volumes they enclose (over
// them equally when none encloses any). Worked in the body object's unscaled space, where
// each collider's shape sits at its `local` pose.
#include <btBulletDynamicsCommon.h>

#include <span>

namespace engine {

struct ColliderState;

// The centre of the colliders' mass; the object's origin when there are none.
btVector3 CentroidOf(std::span<ColliderState* const> colliders);

// The colliders' moments of inertia about `point` along the object's axes, for a mass of 1
// (what they have across those axes is left out: a body turns about its object's axes).
btVector3 UnitInertiaOf(std::span<ColliderState* const> colliders, const btVector3& point);

}  // namespace engine
