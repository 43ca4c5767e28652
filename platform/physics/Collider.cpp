#include "platform/physics/Collider.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() = default;

void Collider::OnActivate() {
    if (!state_) state_.set(PhysicsWorld::Current().Join(*this));
}

void Collider::OnDeactivate() {
    if (!state_) return;
    ColliderState* s = state_.get();
    state_.set(nullptr);
    s->world->Leave(s);
}

Ref<Rigidbody> Collider::attachedRigidbody() const {
    if (!state_) return nullptr;
    if (state_->placed) return state_->body ? Ref<Rigidbody>(state_->body->owner) : nullptr;
    // Not placed yet: the body it is going to be part of.
    for (const Transform* t = &transform(); t; t = t->parent())
        for (auto& r : t->sceneObject().GetComponents<Rigidbody>())
            if (r->inWorld()) return r;
    return nullptr;
}

void Collider::CatchUp() const {
    if (state_) state_->world->CatchUp();
}

Bounds Collider::bounds() const {
    Bounds box(transform().position(), Vector3(0, 0, 0));
    if (!state_) return box;
    PhysicsWorld& world = *state_->world;
    world.CatchUp();
    const ColliderState& s = *state_;
    if (!s.shape.shape) return box;
    btVector3 lo, hi;
    s.shape.shape->getAabb(world.ShapePose(s), lo, hi);
    box.SetMinMax(ToVec(lo), ToVec(hi));
    return box;
}

}  // namespace engine
