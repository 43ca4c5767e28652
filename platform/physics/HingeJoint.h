#pragma once
// Holds the body on its object to a connected body (or to the world when there is none) so
// that it only turns about `axis` through `anchor`, optionally within angle limits and
// driven by a motor. The angle is 0 where the bodies are when the joint forms. Settings
// are read before every physics step, so the motor can be switched on and off at any time.
#include "platform/core/Component.h"
#include "platform/core/Fresh.h"
#include "platform/math/Vector.h"

namespace engine {

class Rigidbody;
struct HingeState;

struct JointMotor {
    float targetVelocity = 0;  // degrees per second about the axis
    float force = 0;           // the most torque it may use, newton-metres
};

struct JointLimits {
    float min = 0;  // degrees from where the joint formed
    float max = 0;
};

class HingeJoint : public Component {
public:
    Ref<Rigidbody> connectedBody;  // null: the world
    Vector3 anchor{0, 0, 0};       // in the object's own space
    Vector3 axis{1, 0, 0};         // in the object's own space
    bool useMotor = false;
    JointMotor motor;
    bool useLimits = false;
    JointLimits limits;
    bool enableCollision = false;  // whether the two bodies still collide with each other

    ~HingeJoint() override;

    // Degrees turned about the axis since the joint formed, and degrees per second.
    float angle() const;
    float velocity() const;
    // Whether the joint holds its bodies now (both are in the world).
    bool formed() const;

    void OnActivate() override;
    void OnDeactivate() override;

private:
    Fresh<HingeState*> state_;  // while active
};

}  // namespace engine
