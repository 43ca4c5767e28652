#pragma once
// A camera that follows a car from behind and above, easing after it so the view stays calm
// over bumps and turns; while the look-back key is held it looks at the car from in front
// (to see the bonnet and what a crash did to it). It frames the car from its bounds, low on
// the screen with the road ahead above it, so a bus is seen as whole as a small car; where
// something solid (a wall) stands between the car and the place it wants, it comes in to
// the near side of it. Until it has a target it looks for the car tagged "Player", which a
// level builds once the scene has started.
#include "platform/core/Behaviour.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Bounds.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector.h"

namespace content {

class ChaseCamera : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;  // unset: the root of the object tagged "Player"
    // The part of the screen (viewport fractions) the car's bounds fill, in width or height.
    engine::Rect frame{0.34f, 0.18f, 0.32f, 0.34f};
    float pitch = 10;        // degrees the view looks down
    float follow = 3.5f;     // per second: how fast the gap closes
    float clearance = 0.5f;  // metres kept from a wall the camera comes in to
    engine::KeyCode lookBackKey = engine::KeyCode::C;

    void LateUpdate() override;

private:
    bool placed_ = false;  // the first view of a side is taken at once, not eased into
    bool lookingBack_ = false;
    engine::Bounds carBounds_;  // the car's bounds in its own space, taken when it is found
};

}  // namespace content
