#include "platform/physics/Rigidbody.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

namespace {

// The body a push moves, with its current settings and shape (its centre of mass and
// inertia as its colliders have them now); null when a push does nothing (out of the world,
// kinematic, or of no mass).
btRigidBody* Pushable(const Rigidbody& r) {
    BodyState* s = PhysicsWorld::StateOf(r);
    if (!s || r.isKinematic) return nullptr;
    s->world->Refresh(*s);
    s->world->CatchUp();
    btRigidBody& body = *s->body;
    return body.getInvMass() == 0 ? nullptr : &body;
}

}  // namespace

Rigidbody::~Rigidbody() = default;

void Rigidbody::OnActivate() {
    if (!state()) state_ = PhysicsWorld::Current().Join(*this);
}

void Rigidbody::OnDeactivate() {
    BodyState* s = state();
    if (!s) return;
    state_ = nullptr;
    s->world->Leave(s);
}

Vector3 Rigidbody::velocity() const {
    return state() ? ToVec(state()->body->getLinearVelocity()) : motion_->velocity;
}

void Rigidbody::SetVelocity(const Vector3& v) {
    motion_->velocity = v;
    if (!state() || isKinematic) return;
    state()->world->Refresh(*state());
    btRigidBody& body = *state()->body;
    body.setLinearVelocity(ToBt(v) * body.getLinearFactor());
    body.activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return state() ? ToVec(state()->body->getAngularVelocity()) : motion_->angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    motion_->angularVelocity = w;
    if (!state() || isKinematic) return;
    state()->world->Refresh(*state());
    btRigidBody& body = *state()->body;
    body.setAngularVelocity(ToBt(w) * body.getAngularFactor());
    body.activate(true);
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    if (!state())
        return motion_->velocity +
               glm::cross(motion_->angularVelocity, worldPoint - worldCenterOfMass());
    const btRigidBody& body = *state()->body;
    return ToVec(body.getVelocityInLocalPoint(ToBt(worldPoint) - body.getCenterOfMassPosition()));
}

Vector3 Rigidbody::centerOfMass() const {
    if (centerOfMass_) return *centerOfMass_;
    BodyState* s = state();
    if (!s) return Vector3(0, 0, 0);
    s->world->CatchUp();
    const Transform& t = transform();
    return t.InverseTransformVector(t.TransformDirection(ToVec(s->centerOfMass)));
}

void Rigidbody::SetCenterOfMass(const Vector3& local) {
    centerOfMass_ = local;
    if (BodyState* s = state()) s->world->CenterOfMassChanged(*s);
}

void Rigidbody::ResetCenterOfMass() {
    centerOfMass_.reset();
    if (BodyState* s = state()) s->world->CenterOfMassChanged(*s);
}

Vector3 Rigidbody::worldCenterOfMass() const {
    BodyState* s = state();
    if (!s) return transform().TransformPoint(centerOfMass());
    s->world->CatchUp();
    return ToVec(s->body->getCenterOfMassPosition());
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    btRigidBody* pushed = Pushable(*this);
    if (!pushed) return;
    btRigidBody& body = *pushed;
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

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint,
                                   ForceMode mode) {
    btRigidBody* pushed = Pushable(*this);
    if (!pushed) return;
    btRigidBody& body = *pushed;
    // The modes that leave the mass out push as hard as it takes to move this mass.
    btVector3 f = ToBt(force);
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange)
        f /= body.getInvMass();
    const btVector3 arm = ToBt(worldPoint) - body.getCenterOfMassPosition();
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        body.applyForce(f, arm);
    else
        body.applyImpulse(f, arm);
    body.activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    btRigidBody* pushed = Pushable(*this);
    if (!pushed) return;
    btRigidBody& body = *pushed;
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
    return state() && state()->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (state()) state()->body->activate(true);
}

void Rigidbody::Sleep() {
    if (!state() || isKinematic) return;
    btRigidBody& body = *state()->body;
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.setActivationState(ISLAND_SLEEPING);
}

}  // namespace engine
