#pragma once
// A shape that collides or, as a trigger, reports what passes through it. A collider on an
// object with a Rigidbody, or below one, is part of that body (several make one compound
// shape); without a body above it, it is static. It is in the world while it is active and
// enabled; a collider on a template never is.
#include "platform/core/Component.h"
#include "platform/math/Bounds.h"
#include "platform/physics/WorldLink.h"

namespace engine {

class Rigidbody;
struct ColliderState;
struct ColliderShape;
struct ShapeKey;

class Collider : public Component {
public:
    bool isTrigger = false;

    ~Collider() override;

    // The body this collider is part of, while it is in the world; null when static.
    Ref<Rigidbody> attachedRigidbody() const;
    // The world box around its shape as the scene has it now; a box of no size at the
    // object's position while it is out of the world.
    Bounds bounds() const;
    bool inWorld() const { return static_cast<bool>(state_); }

    void OnActivate() override;
    void OnDeactivate() override;

protected:
    Collider() = default;
    Collider(const Collider&) = default;
    // Brings the world up to date with this collider's fields (a new mesh, a new size).
    void CatchUp() const;

private:
    friend class PhysicsWorld;
    // The fields that make the shape, so that the world notices when they change.
    virtual void DescribeShape(ShapeKey& key) const = 0;
    // The shape at this (absolute) world scale; movingBody: it will be part of a body that
    // is not kinematic.
    virtual void MakeShape(const Vector3& scale, bool movingBody, ColliderShape& out) const = 0;
    // Told when its world state goes or comes (the mesh collider keeps what it used).
    virtual void ShapeMade(const ColliderShape&) {}

    WorldLink<ColliderState> state_;
};

}  // namespace engine
