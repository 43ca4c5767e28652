#pragma once
// A body moved by the physics world. Its colliders are those on its object and below it
// (down to the next body). The object's transform follows the body after every physics
// step; a transform moved by a script moves the body (a teleport) before the next one.
// It turns about its centre of mass, which its colliders give unless one is set.
#include <cstdint>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Fresh.h"
#include "platform/math/Vector.h"

namespace engine {

struct BodyState;

enum class ForceMode {
    Force,           // continuous, in newtons: divided by the mass
    Acceleration,    // continuous, mass ignored
    Impulse,         // at once, in newton-seconds: divided by the mass
    VelocityChange,  // at once, mass ignored
};

struct RigidbodyConstraints {
    enum : uint32_t {
        None = 0,
        FreezePositionX = 2,
        FreezePositionY = 4,
        FreezePositionZ = 8,
        FreezeRotationX = 16,
        FreezeRotationY = 32,
        FreezeRotationZ = 64,
        FreezePosition = 14,
        FreezeRotation = 112,
        FreezeAll = 126,
    };
};

enum class CollisionDetectionMode { Discrete, Continuous };

class Rigidbody : public Component {
public:
    // Settings, read before every physics step.
    float mass = 1;
    float drag = 0;  // slowing of the velocity, per second
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;  // moved only by its transform, pushes what it meets
    bool freezeRotation = false;
    uint32_t constraints = RigidbodyConstraints::None;  // frozen world axes
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;

    // A copy has the settings, not the motion.
    ~Rigidbody() override;

    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    Vector3 angularVelocity() const;  // radians per second
    void SetAngularVelocity(const Vector3& w);
    // The velocity of a world point moving with the body.
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    // The centre of mass, in the object's own space: where its colliders' mass is centred,
    // spread evenly over their volumes, unless one is set; a set one stays, whatever the
    // colliders do, until ResetCenterOfMass. A body out of the world that has none set
    // reports its origin. The inertia is that of the colliders about it.
    Vector3 centerOfMass() const;
    void SetCenterOfMass(const Vector3& local);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;

    // Out of the world (inactive) these do nothing; on a kinematic body too. A force works
    // at the centre of mass; one at another world point turns the body as well.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    bool inWorld() const { return *state_ != nullptr; }

    void OnActivate() override;
    void OnDeactivate() override;

private:
    friend class PhysicsWorld;
    struct Motion {  // kept while the body is out of the world
        Vector3 velocity{0, 0, 0};
        Vector3 angularVelocity{0, 0, 0};
    };
    BodyState* state() const { return *state_; }
    std::optional<Vector3> centerOfMass_;  // a setting: copies keep it
    Fresh<BodyState*> state_;
    Fresh<Motion> motion_;
};

}  // namespace engine
