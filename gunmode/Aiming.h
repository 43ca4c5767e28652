#pragma once
// Aiming rules the gun mode's weapons and robots share: a shot's spread and turning to face
// the player's car on the ground.
#include "platform/core/Transform.h"
#include "platform/math/Vector.h"

class Aiming {
public:
    // The shot direction: `forward`, with a random offset drawn from [-v, v] on each axis
    // when `addSpread`, normalised; a sum shorter than 0.00001 is no direction at all.
    static engine::Vector3 SpreadDirection(const engine::Vector3& forward, bool addSpread,
                                           const engine::Vector3& variance);

    // Turns `self` about the world's up axis to look at `target`; a target straight above or
    // below leaves it as it is.
    static void FaceHorizontally(engine::Transform& self, const engine::Vector3& target);
};
