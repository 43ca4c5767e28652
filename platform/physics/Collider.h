#pragma once
// A shape that collides or, as a trigger, reports what passes through it. A collider on an
// object with a Rigidbody, or below one, is part of that body (several make one compound
// shape); without a body above it, it is static. It is in the world while it is active and
// enabled; a collider on a template never is. Its settings (isTrigger and the fields of
// each shape) take effect at the next physics step or ray cast after they are assigned.
#include "platform/core/Component.h"
#include "platform/core/Fresh.h"
#include "platform/core/Setting.h"
#include "platform/math/Bounds.h"

namespace engine {

class Rigidbody;
struct ColliderState;
struct ColliderShape;

class Collider : public Component, protected SettingListener {
public:
    Setting<bool> isTrigger = false;

    ~Collider() override;

    // The body this collider is part of, while it is in the world; null when static.
    Ref<Rigidbody> attachedRigidbody() const;
    // The world box around its shape as the scene has it now; a box of no size at the
    // object's position while it is out of the world.
    Bounds bounds() const;
    bool inWorld() const { return *state_ != nullptr; }

    void OnActivate() override;
    void OnDeactivate() override;

protected:
    Collider() = default;
    Collider(const Collider&) = default;
    // Brings the world up to date with this collider's settings (a new mesh, a new size).
    void CatchUp() const;
    // Told when one of its settings has been assigned, while it is in the world.
    virtual void SettingAssigned() {}

private:
    friend class PhysicsWorld;
    // Binds the settings that make its shape to `listener` (null: to nobody).
    virtual void BindShapeSettings(SettingListener* listener) = 0;
    // The shape at this (absolute) world scale; movingBody: it will be part of a body that
    // is not kinematic.
    virtual void MakeShape(const Vector3& scale, bool movingBody, ColliderShape& out) const = 0;
    // Told when its world state goes or comes (the mesh collider keeps what it used).
    virtual void ShapeMade(const ColliderShape&) {}
    void SettingChanged() override;

    Fresh<ColliderState*> state_;
};

}  // namespace engine
