/*
 * Ties a collider's life in the scene to its state in the PhysicsWorld. Activation joins the world
 * and binds the settings to this listener; deactivation undoes both. In between, an assigned
 * setting is reported to the world, and queries that need current shapes call CatchUp() first. A
 * null state_ means out of the world.
 */
#include "platform/physics/Collider.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() = default;

void Collider::OnActivate() {
    if (*state_) return;
    state_ = PhysicsWorld::Current().Join(*this);
    isTrigger.Bind(this);
    BindShapeSettings(this);
}

void Collider::OnDeactivate() {
    ColliderState* s = *state_;
    if (!s) return;
    isTrigger.Bind(nullptr);
    BindShapeSettings(nullptr);
    // Cleared before Leave(), so the collider already counts as out of the world while it is being
    // removed.
    state_ = nullptr;
    s->world->Leave(s);
}

void Collider::SettingChanged() {
    SettingAssigned();
    if (ColliderState* s = *state_) s->world->SettingsChanged(*s);
}

Ref<Rigidbody> Collider::attachedRigidbody() const {
    const ColliderState* s = *state_;
    if (!s) return nullptr;
    // Waiting for its place (new, moved, given to another parent): the body it is going to
    // be part of.
    const BodyState* b = s->placed && !s->queued ? s->body : s->world->BodyAbove(transform());
    return b ? Ref<Rigidbody>(b->owner) : nullptr;
}

void Collider::CatchUp() const {
    if (ColliderState* s = *state_) s->world->CatchUp();
}

Bounds Collider::bounds() const {
    Bounds box(transform().position(), Vector3(0, 0, 0));
    ColliderState* s = *state_;
    if (!s) return box;
    PhysicsWorld& world = *s->world;
    world.CatchUp();
    // Even in the world a collider may have no shape, for example when its mesh is empty.
    if (!s->shape.shape) return box;
    btVector3 lo, hi;
    s->shape.shape->getAabb(world.ShapePose(*s), lo, hi);
    box.SetMinMax(ToVec(lo), ToVec(hi));
    return box;
}

}  // namespace engine
