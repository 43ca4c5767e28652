#pragma once
// How far out a camera that looks at a car can stand: the cameras that follow a car come in
// to the near side of a wall (anything solid that is not the car itself) that stands
// between the car and the place they want, so they never look at the back of the wall.
#include "platform/core/Transform.h"
#include "platform/math/Vector.h"

namespace content {

// The place on the way from `from` (inside the car) to `wanted` that is `clearance` short of
// the first solid collider there not belonging to `car`'s tree; `wanted` when the way is
// clear.
engine::Vector3 CameraReach(const engine::Transform& car, const engine::Vector3& from,
                            const engine::Vector3& wanted, float clearance);

}  // namespace content
