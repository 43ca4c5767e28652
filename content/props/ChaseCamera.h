#pragma once
// A camera that follows a car from behind and above, easing after it so the view stays calm
// over bumps and turns; while the look-back key is held it looks at the car from in front
// (to see the bonnet and what a crash did to it). Until it has a target it looks for the
// car tagged "Player", which a level builds once the scene has started.
#include "platform/core/Behaviour.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Vector.h"

namespace content {

class ChaseCamera : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;  // unset: the root of the object tagged "Player"
    float distance = 7.5f;                  // metres behind the car
    float height = 2.8f;                    // metres above it
    float lookHeight = 1.0f;                // the point looked at, above the car's origin
    float follow = 3.5f;                    // per second: how fast the gap closes
    engine::KeyCode lookBackKey = engine::KeyCode::C;

    void LateUpdate() override;

private:
    bool placed_ = false;  // the first view of a side is taken at once, not eased into
    bool lookingBack_ = false;
};

}  // namespace content
