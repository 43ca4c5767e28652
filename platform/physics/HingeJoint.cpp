/*
 * Ties one or two bodies with a Bullet hinge kept in a HingeState from activation to deactivation.
 * PreStep compares the bodies it wants with those it holds: a change releases the constraint, and
 * a missing one forms once the bodies are in the world. Then it passes on moved centres of mass,
 * motor and limits. The values last given are remembered, so unchanged settings do not wake
 * sleeping bodies.
 */
#include "platform/physics/HingeJoint.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

// The joint in the world: a Bullet hinge between the two bodies once both are there.
struct HingeState final : PhysicsAttachment {
    HingeJoint* owner = nullptr;
    PhysicsWorld* world = nullptr;
    std::unique_ptr<btHingeConstraint> constraint;
    BodyState* a = nullptr;
    BodyState* b = nullptr;  // null: held to the world
    // The centres of mass the constraint's frames are given from (each body's frame is its
    // centre of mass).
    btVector3 centerA{0, 0, 0}, centerB{0, 0, 0};
    bool complained = false;
    // What the constraint was last given.
    bool motorOn = false;
    float motorSpeed = 0, motorImpulse = -1;
    bool limitsOn = false;
    float low = 0, high = 0;

    void PreStep(PhysicsWorld& w, float dt) override {
        HingeJoint& j = *owner;
        Ref<Rigidbody> own = j.GetComponent<Rigidbody>();
        if (!own && !complained) {
            Log(j.sceneObject().name + ": a hinge joint needs a Rigidbody on its object");
            complained = true;
        }
        BodyState* wantA = own ? PhysicsWorld::StateOf(*own) : nullptr;
        BodyState* wantB = j.connectedBody ? PhysicsWorld::StateOf(*j.connectedBody) : nullptr;
        // A Bullet constraint keeps the bodies it was built with, so a different body on either
        // side needs a new one.
        if (constraint && (wantA != a || wantB != b)) Release(w);
        if (!constraint) {
            // A connected body that is set but not yet in the world makes the joint wait for a
            // later step, rather than hold to the world meanwhile.
            if (!wantA || !wantA->inWorld || (j.connectedBody && (!wantB || !wantB->inWorld)))
                return;
            Form(w, *wantA, wantB);
        }
        if (a->centerOfMass != centerA || (b && b->centerOfMass != centerB)) Recentre();
        const bool on = j.useMotor;
        const float speed = j.motor.targetVelocity * kDeg2Rad;
        // Bullet limits the motor by impulse per step: a force of 10 over 0.02 s gives 0.2. A
        // negative force counts as none.
        const float impulse = std::max(j.motor.force, 0.0f) * dt;
        if (on != motorOn || speed != motorSpeed || impulse != motorImpulse) {
            motorOn = on;
            motorSpeed = speed;
            motorImpulse = impulse;
            constraint->enableAngularMotor(on, speed, impulse);
            Wake();
        }
        const float lo = j.limits.min * kDeg2Rad, hi = j.limits.max * kDeg2Rad;
        if (j.useLimits != limitsOn || lo != low || hi != high) {
            limitsOn = j.useLimits;
            low = lo;
            high = hi;
            // A lower limit above the upper one leaves the hinge free.
            if (limitsOn)
                constraint->setLimit(lo, hi);
            else
                constraint->setLimit(1, -1);
            Wake();
        }
    }

    void Form(PhysicsWorld& w, BodyState& bodyA, BodyState* bodyB) {
        HingeJoint& j = *owner;
        Vector3 axis = j.axis;
        if (glm::dot(axis, axis) < 1e-12f) axis = Vector3(1, 0, 0);
        const btVector3 z = ToBt(glm::normalize(axis));
        btVector3 x, y;
        btPlaneSpace1(z, x, y);
        // The hinge turns about the z axis of its frame.
        btTransform frameA(
            btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z()),
            ToBt(j.anchor * j.transform().lossyScale()) - bodyA.centerOfMass);
        // frameA is measured from the centre of mass: an anchor at x = 1 with scale 2 and the
        // centre at 0.5 lies at 1.5. The other side's frame is derived from this same world pose,
        // so both coincide at first and the angle starts at 0.
        const btTransform inWorld = bodyA.body->getWorldTransform() * frameA;
        if (bodyB) {
            const btTransform frameB = bodyB->body->getWorldTransform().inverse() * inWorld;
            constraint =
                std::make_unique<btHingeConstraint>(*bodyA.body, *bodyB->body, frameA, frameB);
        } else {
            constraint = std::make_unique<btHingeConstraint>(
                *bodyA.body, btTypedConstraint::getFixedBody(), frameA, inWorld);
        }
        w.dynamics().addConstraint(constraint.get(), bodyB && !j.enableCollision);
        a = &bodyA;
        b = bodyB;
        centerA = bodyA.centerOfMass;
        if (bodyB) centerB = bodyB->centerOfMass;
        w.Use(bodyA, *this);
        if (bodyB) w.Use(*bodyB, *this);
        // PreStep's impulse is never below 0, so -1 reads as a change; limitsOn is set opposite to
        // useLimits for the same reason.
        motorImpulse = -1;  // everything is given to the new constraint
        limitsOn = !j.useLimits;
        Wake();
    }

    // A body's centre of mass moved: the frames keep the same points of the bodies.
    void Recentre() {
        btTransform frameA = constraint->getAFrame();
        btTransform frameB = constraint->getBFrame();
        // With the centre moved from 0.5 to 0.75, an origin of 1.5 becomes 1.25, still the point
        // at 2 on the body. A hinge held to the world keeps frameB, which is a world pose.
        frameA.getOrigin() -= a->centerOfMass - centerA;
        centerA = a->centerOfMass;
        if (b) {
            frameB.getOrigin() -= b->centerOfMass - centerB;
            centerB = b->centerOfMass;
        }
        constraint->setFrames(frameA, frameB);
        Wake();
    }

    void Wake() {
        if (a) a->body->activate(true);
        if (b) b->body->activate(true);
    }

    void Release(PhysicsWorld& w) override {
        if (!constraint) return;
        // The world holds a bare pointer to the constraint, so it must let go before the
        // constraint is destroyed.
        w.dynamics().removeConstraint(constraint.get());
        constraint.reset();
        if (a) w.StopUsing(*a, *this);
        if (b) w.StopUsing(*b, *this);
        a = b = nullptr;
    }
};

HingeJoint::~HingeJoint() = default;

void HingeJoint::OnActivate() {
    if (*state_) return;
    auto* s = new HingeState;
    s->owner = this;
    s->world = &PhysicsWorld::Current();
    s->world->Attach(*s);
    state_ = s;
}

void HingeJoint::OnDeactivate() {
    HingeState* s = *state_;
    if (!s) return;
    // Cleared first, so formed() answers false during the teardown and a second call does nothing.
    // Release and Detach must both come before the delete, as the world refers to this state.
    state_ = nullptr;
    s->Release(*s->world);
    s->world->Detach(*s);
    delete s;
}

bool HingeJoint::formed() const {
    return *state_ && (*state_)->constraint;
}

float HingeJoint::angle() const {
    if (!formed()) return 0;
    return (*state_)->constraint->getHingeAngle() * kRad2Deg;
}

float HingeJoint::velocity() const {
    if (!formed()) return 0;
    const HingeState& s = **state_;
    // The hinge axis is column 2 (z) of A's frame, turned into world space. The result is A's spin
    // less B's along it: 3 and 1 radians per second give 2, about 115 degrees.
    const btVector3 axis = s.a->body->getWorldTransform().getBasis() *
                           s.constraint->getAFrame().getBasis().getColumn(2);
    btVector3 w = s.a->body->getAngularVelocity();
    if (s.b) w -= s.b->body->getAngularVelocity();
    return w.dot(axis) * kRad2Deg;
}

}  // namespace engine
