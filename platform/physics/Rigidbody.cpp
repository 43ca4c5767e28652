#include "platform/physics/Rigidbody.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      mass(other.mass),
      drag(other.drag),
      angularDrag(other.angularDrag),
      useGravity(other.useGravity),
      isKinematic(other.isKinematic),
      freezeRotation(other.freezeRotation),
      constraints(other.constraints),
      collisionDetectionMode(other.collisionDetectionMode) {}

Rigidbody::~Rigidbody() = default;

void Rigidbody::OnActivate() {
    if (!state_) state_.set(PhysicsWorld::Current().Join(*this));
}

void Rigidbody::OnDeactivate() {
    if (!state_) return;
    BodyState* s = state_.get();
    state_.set(nullptr);
    s->world->Leave(s);
}

Vector3 Rigidbody::velocity() const {
    return state_ ? ToVec(state_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const Vector3& v) {
    velocity_ = v;
    if (!state_ || isKinematic) return;
    state_->world->Refresh(*state_);
    btRigidBody& body = *state_->body;
    body.setLinearVelocity(ToBt(v) * body.getLinearFactor());
    body.activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return state_ ? ToVec(state_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    angularVelocity_ = w;
    if (!state_ || isKinematic) return;
    state_->world->Refresh(*state_);
    btRigidBody& body = *state_->body;
    body.setAngularVelocity(ToBt(w) * body.getAngularFactor());
    body.activate(true);
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    if (!state_)
        return velocity_ + glm::cross(angularVelocity_, worldPoint - transform().position());
    const btRigidBody& body = *state_->body;
    return ToVec(
        body.getVelocityInLocalPoint(ToBt(worldPoint) - body.getWorldTransform().getOrigin()));
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!state_ || isKinematic) return;
    state_->world->Refresh(*state_);
    btRigidBody& body = *state_->body;
    if (body.getInvMass() == 0) return;
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            body.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            body.applyCentralForce(f / body.getInvMass());
            break;
        case ForceMode::Impulse:
            body.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            body.setLinearVelocity(body.getLinearVelocity() + f * body.getLinearFactor());
            break;
    }
    body.activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!state_ || isKinematic) return;
    state_->world->Refresh(*state_);
    btRigidBody& body = *state_->body;
    if (body.getInvMass() == 0) return;
    const btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            body.applyTorque(t);
            break;
        case ForceMode::Acceleration:
            body.applyTorque(body.getInvInertiaTensorWorld().inverse() * t);
            break;
        case ForceMode::Impulse:
            body.applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            body.setAngularVelocity(body.getAngularVelocity() + t * body.getAngularFactor());
            break;
    }
    body.activate(true);
}

bool Rigidbody::IsSleeping() const {
    return state_ && state_->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (state_) state_->body->activate(true);
}

void Rigidbody::Sleep() {
    if (!state_ || isKinematic) return;
    btRigidBody& body = *state_->body;
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.setActivationState(ISLAND_SLEEPING);
}

}  // namespace engine
