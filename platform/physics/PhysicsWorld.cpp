/*
 * Mirrors the scene's colliders and bodies in a Bullet world, steps that world, writes the
 * resulting poses back to the scene and tells behaviours what touched. Changes in the scene do not
 * reach Bullet at once: joins, moves and new settings put states into queues, which CatchUp
 * empties before a step or a ray. A solid collider on a body becomes part of that body's shape,
 * while triggers and static solids get Bullet objects of their own. Step runs in a fixed order:
 * settings, queues, attachments, simulation, poses, then contacts, which are collected in full
 * before handlers hear of them. Pairs that touch are kept from step to step, so that entering and
 * leaving show up as differences between two sorted lists.
 */
#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MassSpread.h"
#include "platform/physics/MeshBakery.h"
#include "platform/physics/Physics.h"

namespace engine {

namespace {

// Who meets whom in the broadphase: bodies meet everything, a kinematic body does not
// collide with static or other kinematic ones, and static things never meet each other.
enum Group : int {
    kNothing = 0,
    kDynamic = 1,
    kKinematic = 2,
    kStatic = 4,
    kBodyTrigger = 8,
    kStaticTrigger = 16,
    kAll = 31,
};

// PairFilter needs both sides to agree, so the masks have to be symmetric. A kinematic body (2)
// has mask 1 + 8 + 16 = 25 and a static trigger (16) has mask 1 + 2 + 8 = 11, so each holds the
// other's bit. A static solid's mask is 1 + 8 = 9, which lacks the kinematic bit, and that keeps
// the two apart.
constexpr int MaskOf(int group) {
    switch (group) {
        case kDynamic:
        case kBodyTrigger:
            return kAll;
        case kKinematic:
            return kDynamic | kBodyTrigger | kStaticTrigger;
        case kStatic:
            return kDynamic | kBodyTrigger;
        case kStaticTrigger:
            return kDynamic | kKinematic | kBodyTrigger;
        default:
            return kNothing;
    }
}

constexpr float kFriction = 0.7745967f;  // two of them make the usual 0.6
constexpr float kEnterDistance = 0.01f;  // how near two colliders come before they touch
constexpr float kSleepLinear = 0.1f;     // m/s, held for two seconds
constexpr float kSleepAngular = 0.1f;    // rad/s

const ObjectLink* LinkOf(const btCollisionObject* o) {
    return static_cast<const ObjectLink*>(o->getUserPointer());
}

class PairFilter : public btOverlapFilterCallback {
public:
    // Bullet asks this in place of its own group and mask test, so that test has to be made here
    // too. The links are looked up only when a body's trigger takes part: a body's solids share
    // one Bullet object and cannot form a pair among themselves.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        if (!((p0->m_collisionFilterGroup | p1->m_collisionFilterGroup) & kBodyTrigger))
            return true;
        const ObjectLink* a = LinkOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const ObjectLink* b = LinkOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        // A body's triggers never meet the body itself.
        return !(a && b && a->body && a->body == b->body);
    }
};

btTransform PoseOf(const Transform& t) {
    return ToBt(t.position(), t.rotation());
}
Vector3 AbsScale(const Transform& t) {
    return glm::abs(t.lossyScale());
}

// The tolerances let rounding errors through: about a millionth of a unit in position and a
// thousandth of a radian in rotation. The absolute value is needed because q and -q are the same
// rotation, so w may be close to -1 as well as to 1.
bool IsIdentity(const btTransform& t) {
    return t.getOrigin().length2() < 1e-12f && std::abs(t.getRotation().getW()) > 1 - 1e-7f;
}

// Bullet keeps (1 - d)^dt of a velocity per step; a drag slows it by 1 / (1 + drag dt).
float DampingFor(float drag, float dt) {
    // Solving (1 - d)^dt = 1 / (1 + drag dt) for d gives the formula below. With a drag of 1 and a
    // step of 0.02, (1 / 1.02)^50 is about 0.3715, so d is about 0.6285, and Bullet's step then
    // keeps 0.3715^0.02 = 0.98 of the velocity. The negated tests also turn a NaN into no damping.
    if (!(drag > 0) || !(dt > 0)) return 0;
    return std::clamp(1.0f - std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt), 0.0f, 1.0f);
}

// The collider an object stands for whatever point of it is touched, if there is one.
ColliderState* SingleColliderOf(const btCollisionObject* o) {
    // Null means that the object has no link, or is a body with no solids or several. With
    // several, the collider has to be found for each contact point through Resolve.
    const ObjectLink* link = LinkOf(o);
    if (!link) return nullptr;
    if (link->collider) return link->collider;
    return link->body && link->body->solids.size() == 1 ? link->body->solids[0] : nullptr;
}

const btCollisionObject* ObjectOf(const ColliderState& c) {
    if (c.object) return c.object.get();
    return c.body ? c.body->body.get() : nullptr;
}

// A collider with no Bullet object counts as at rest. Static solids are put to sleep by Place and
// count as well, but a placed trigger does not, since its deactivation is disabled.
bool AtRest(const ColliderState& c) {
    const btCollisionObject* o = ObjectOf(c);
    return !o || !o->isActive();
}

// Callers pass the collider with the lower serial first, so a pair has one key whichever way round
// Bullet reports it. Serials 3 and 7 give 3 in the upper half and 7 in the lower, and PurgeGone
// takes the key apart again in the same way.
uint64_t KeyOf(const ColliderState& a, const ColliderState& b) {
    return (uint64_t(a.serial) << 32) | b.serial;
}

class RayCallback : public btCollisionWorld::RayResultCallback {
public:
    RayCallback(const PhysicsWorld& world, const btVector3& from, const btVector3& to,
                uint32_t mask, bool triggers, const BodyState* ignore)
        : world_(world), from_(from), to_(to), mask_(mask), triggers_(triggers), ignore_(ignore) {
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    }

    // Groups and masks of the broadphase are not consulted for rays; layers and the trigger
    // setting decide. A trigger's link names its body too, so ignoring a body also skips the
    // triggers that belong to it.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ObjectLink* link =
            LinkOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!link) return false;
        if (ignore_ && link->body == ignore_) return false;
        // A body's colliders are looked at one by one as they are hit.
        return !link->collider || Accepts(*link->collider);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                             bool normalInWorldSpace) override {
        // A rejected hit returns the old fraction, which leaves the ray at its length so that
        // colliders farther along can still be found. Only an accepted hit shortens it, and so the
        // last one accepted is the nearest.
        if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        const btCollisionObject* o = r.m_collisionObject;
        const btVector3 point = from_.lerp(to_, r.m_hitFraction);
        // For a compound this is the index of the child that was hit, unless a mesh child has put
        // its own triangle index there. Resolve tells the two apart; -1 means that Bullet gave no
        // index.
        const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderState* c = world_.Resolve(o, index, o->getWorldTransform().invXform(point));
        if (!c || !Accepts(*c)) return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace
                               ? r.m_hitNormalLocal
                               : o->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // A ray that starts inside a shape meets it from within: that is no hit.
        if (normal.length2() < 1e-12f || normal.dot(to_ - from_) >= 0) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = o;
        collider = c;
        hitPoint = point;
        hitNormal = normal.normalized();
        return r.m_hitFraction;
    }

    ColliderState* collider = nullptr;
    btVector3 hitPoint{0, 0, 0};
    btVector3 hitNormal{0, 0, 0};

private:
    // The range test comes before the shift because shifting a 32-bit value by 32 or more, or by a
    // negative count, is undefined. Layers outside 0 to 31 are thus not hit, whatever the mask.
    // With the default mask 0xFFFFFFFB, layer 2 gives the bit 4, which the mask lacks.
    bool Accepts(const ColliderState& c) const {
        if (c.trigger && !triggers_) return false;
        const int layer = c.owner->sceneObject().layer;
        return layer >= 0 && layer < 32 && (mask_ & (1u << layer));
    }

    const PhysicsWorld& world_;
    btVector3 from_, to_;
    uint32_t mask_;
    bool triggers_;
    const BodyState* ignore_;
};

}  // namespace

// One event between two colliders, kept until the contacts have all been gone through. It holds
// Refs instead of states because handlers called for an earlier report may take these colliders
// out of the world; Deliver checks them again. For the trigger kinds `forA` and `forB` stay empty.
struct PhysicsWorld::Report {
    enum Kind { kTriggerEnter, kTriggerExit, kCollisionEnter } kind;
    Ref<Collider> a;
    Ref<Collider> b;
    Collision forA;
    Collision forB;
};

// ---- the world ------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), bakery_(engine) {
    // Each part is passed on as a raw pointer and the world uses them all, so they must exist
    // before it and outlive it. That is why the destructor resets the world explicitly before the
    // members go.
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), config_.get());
    world_->setGravity(btVector3(0, -9.81f, 0));
    // Static things are updated in the broadphase when they move, not every step.
    world_->setForceUpdateAllAabbs(false);
    filter_ = std::make_unique<PairFilter>();
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());

    engine.Attach(Phase::FixedStep, "physics step", [this] { Step(Time::fixedDeltaTime); });
}

PhysicsWorld::~PhysicsWorld() {
    // The engine has destroyed every object before its services, so everything has left;
    // this is only the order Bullet needs: objects out before the world goes.
    for (auto& c : colliders_) {
        c->owner->transform().RemoveWatcher(*c);
        if (c->object) world_->removeCollisionObject(c->object.get());
    }
    for (auto& b : bodies_) {
        b->owner->transform().RemoveWatcher(*b);
        if (b->inWorld) world_->removeRigidBody(b->body.get());
    }
    colliders_.clear();
    bodies_.clear();
    world_.reset();
}

PhysicsWorld& PhysicsWorld::Current() {
    return Engine::Running<PhysicsWorld>("Physics");
}

Vector3 PhysicsWorld::gravity() const {
    return ToVec(world_->getGravity());
}

// Bodies are flagged to disregard the world's gravity, since each has its own `useGravity`, so the
// new value has to be handed to them one by one. They are woken as well: a sleeping body would
// otherwise stay where it is under the new gravity.
void PhysicsWorld::SetGravity(const Vector3& g) {
    world_->setGravity(ToBt(g));
    for (auto& b : bodies_) {
        if (!b->owner->useGravity) continue;
        b->body->setGravity(ToBt(g));
        b->body->activate(true);
    }
}

// ---- joining and leaving --------------------------------------------------------------

ColliderState* PhysicsWorld::Join(Collider& collider) {
    auto owned = std::make_unique<ColliderState>();
    ColliderState* c = owned.get();
    c->owner = &collider;
    c->world = this;
    // The serial identifies the collider in the pairs of touching colliders, even after its state
    // is gone. `slot` is only its present place in the list and changes when another collider
    // leaves.
    c->serial = nextSerial_++;
    c->slot = colliders_.size();
    c->link.collider = c;
    colliders_.push_back(std::move(owned));
    collider.transform().AddWatcher(*c);
    // Shape and Bullet object are not made here but by Home at the next CatchUp, so the settings
    // that count are those the collider has by then.
    Queue(*c);
    return c;
}

// Pairs in `touching_` still point at this state, so its serial is noted and PurgeGone drops them
// before they are used again; they end without an exit report. The last state then fills the gap:
// if slot 1 of four leaves, the one in slot 3 moves to 1 and its `slot` becomes 1. The state
// itself is destroyed by the pop.
void PhysicsWorld::Leave(ColliderState* c) {
    c->owner->transform().RemoveWatcher(*c);
    Unplace(*c);
    if (c->queued) std::erase(homeless_, c);
    gone_.push_back(c->serial);
    const size_t slot = c->slot;
    std::swap(colliders_[slot], colliders_.back());
    colliders_[slot]->slot = slot;
    colliders_.pop_back();
}

BodyState* PhysicsWorld::Join(Rigidbody& r) {
    auto owned = std::make_unique<BodyState>();
    BodyState* b = owned.get();
    b->owner = &r;
    b->world = this;
    b->slot = bodies_.size();
    b->link.body = b;
    // The body starts with mass 1 and the placeholder shape, because its colliders are not known
    // yet. Rebuild gives it its real shape and puts it into the world.
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &placeholder_);
    info.m_friction = kFriction;
    info.m_startWorldTransform = PoseOf(r.transform());
    b->body = std::make_unique<btRigidBody>(info);
    b->body->setUserPointer(&b->link);
    b->body->setFlags(b->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b->body->setSleepingThresholds(kSleepLinear, kSleepAngular);
    placeholder_.calculateLocalInertia(1, b->unitInertia);
    b->scale = AbsScale(r.transform());
    // This has to come before the velocities are set: when it finds the kinematic state changed it
    // clears them, and the motion kept in `motion_` would be lost.
    ApplySettings(*b, Time::fixedDeltaTime);
    if (!r.isKinematic) {
        b->body->setLinearVelocity(ToBt(r.motion_->velocity));
        b->body->setAngularVelocity(ToBt(r.motion_->angularVelocity));
    }
    bodies_.push_back(std::move(owned));
    // If the object already has a body, that one stays in the map and keeps the colliders. This
    // one gets its turn when the other leaves.
    bodyOn_.try_emplace(&r.transform(), b);
    r.transform().AddWatcher(*b);
    QueueBody(*b);
    // The colliders below it that are in the world may belong to it now.
    for (auto& c : r.sceneObject().GetComponentsInChildren<Collider>())
        if (ColliderState* s = *c->state_) Queue(*s);
    return b;
}

void PhysicsWorld::Leave(BodyState* b) {
    // The loop runs over a copy, since a Release that calls StopUsing changes `users`. Attachments
    // let go first, while the body is still in the world.
    const std::vector<PhysicsAttachment*> users = b->users;
    for (PhysicsAttachment* u : users)
        u->Release(*this);
    b->users.clear();
    Rigidbody& r = *b->owner;
    // The velocities go back to the component, where Join reads them, so a body that leaves and
    // joins again carries on with its motion unless it is kinematic.
    r.motion_->velocity = ToVec(b->body->getLinearVelocity());
    r.motion_->angularVelocity = ToVec(b->body->getAngularVelocity());
    r.transform().RemoveWatcher(*b);
    if (auto on = bodyOn_.find(&r.transform()); on != bodyOn_.end() && on->second == b) {
        bodyOn_.erase(on);
        // Another body on the same object takes its place.
        for (auto& other : r.sceneObject().GetComponents<Rigidbody>())
            if (BodyState* s = *other->state_; s && s != b) {
                bodyOn_[&r.transform()] = s;
                break;
            }
    }
    if (b->moved) std::erase(movedBodies_, b);
    // Neighbours are woken before the removal because WakeAround reads the body's box from its
    // broadphase proxy, which is gone afterwards.
    if (b->inWorld) {
        WakeAround(*b->body);
        world_->removeRigidBody(b->body.get());
    }
    b->inWorld = false;
    // Its colliders find another body above them, or become static.
    std::vector<ColliderState*> members = b->solids;
    members.insert(members.end(), b->triggers.begin(), b->triggers.end());
    for (ColliderState* c : members) {
        if (c->object) {
            world_->removeCollisionObject(c->object.get());
            c->object.reset();
        }
        c->body = nullptr;
        c->link.body = nullptr;
        c->placed = false;
        Queue(*c);
    }
    if (b->queued) std::erase(dirtyBodies_, b);
    const size_t slot = b->slot;
    std::swap(bodies_[slot], bodies_.back());
    bodies_[slot]->slot = slot;
    bodies_.pop_back();
}

void PhysicsWorld::Attach(PhysicsAttachment& a) {
    attachments_.push_back(&a);
}
void PhysicsWorld::Detach(PhysicsAttachment& a) {
    std::erase(attachments_, &a);
}
void PhysicsWorld::Use(BodyState& b, PhysicsAttachment& user) {
    b.users.push_back(&user);
}
void PhysicsWorld::StopUsing(BodyState& b, PhysicsAttachment& user) {
    std::erase(b.users, &user);
}

// ---- catching up with the scene -------------------------------------------------------

void PhysicsWorld::Queue(ColliderState& c) {
    // The flag keeps a collider from standing in the list twice, and a leaving state uses it to
    // know whether it must be taken out. QueueBody and MarkMoved work the same way with their own
    // flags.
    if (c.queued) return;
    c.queued = true;
    homeless_.push_back(&c);
}

void PhysicsWorld::QueueBody(BodyState& b) {
    if (b.queued) return;
    b.queued = true;
    dirtyBodies_.push_back(&b);
}

void PhysicsWorld::MarkMoved(BodyState& b) {
    if (b.moved) return;
    b.moved = true;
    movedBodies_.push_back(&b);
}

void PhysicsWorld::SettingsChanged(ColliderState& c) {
    c.settingsChanged = true;
    Queue(c);
}

void BodyState::TransformChanged(const Transform&) {
    // The world writing where the body has got to is not a move.
    if (world->syncing_ != this) world->MarkMoved(*this);
}

void ColliderState::TransformChanged(const Transform& origin) {
    // Moved with its body: the body takes it along (and remakes it if it was scaled).
    if (body && body->owner->transform().IsChildOf(origin)) return;
    // A change that starts below the body alters the collider's place within it, so `local` has to
    // be worked out again. A collider without a body is queued for whatever move it hears of.
    world->Queue(*this);
}

// The order matters because each stage feeds the next. Teleport may queue colliders and bodies
// when the scale has changed, and Home queues bodies whose solids have changed. Rebuild comes
// last, when the lists of solids are final, and queues nothing itself. The first two loops go by
// index, so entries added while they run are handled too.
void PhysicsWorld::CatchUp() {
    PurgeGone();
    for (size_t i = 0; i < movedBodies_.size(); ++i) {
        BodyState& b = *movedBodies_[i];
        b.moved = false;
        Teleport(b);
    }
    movedBodies_.clear();
    for (size_t i = 0; i < homeless_.size(); ++i)
        Home(*homeless_[i]);
    homeless_.clear();
    for (BodyState* b : dirtyBodies_)
        Rebuild(*b);
    dirtyBodies_.clear();
}

// The search starts at the object itself and the nearest body wins, so a body further down the
// hierarchy claims the colliders below it from one higher up.
BodyState* PhysicsWorld::BodyAbove(const Transform& from) const {
    for (const Transform* t = &from; t; t = t->parent())
        if (auto it = bodyOn_.find(t); it != bodyOn_.end()) return it->second;
    return nullptr;
}

btTransform PhysicsWorld::ShapePose(const ColliderState& c) const {
    return PoseOf(c.owner->transform()) * c.shape.offset;
}

// Decides where a collider belongs and what shape it needs, and does as little as that allows.
// Same body, same trigger state and a usable shape mean that only the pose can differ. A shape is
// remade for new settings, a new scale, or a change between a moving body and anything else,
// because a mesh has to be a hull on a body that is not kinematic.
void PhysicsWorld::Home(ColliderState& c) {
    c.queued = false;
    Collider& collider = *c.owner;
    BodyState* target = BodyAbove(collider.transform());
    const bool trigger = collider.isTrigger;
    const bool moving = target && !target->owner->isKinematic;
    const Vector3 scale = AbsScale(collider.transform());
    const bool remake =
        !c.shapeMade || c.settingsChanged || scale != c.scale || moving != c.madeForMovingBody;
    c.settingsChanged = false;
    if (c.placed && target == c.body && trigger == c.trigger && !remake) {
        RefreshPose(c);
        return;
    }
    // The old shape must not be replaced while a Bullet object or a body still points at it.
    Unplace(c);
    if (remake) {
        c.shape = ColliderShape{};
        collider.MakeShape(scale, moving, c.shape);
        collider.ShapeMade(c.shape);
        c.scale = scale;
        c.madeForMovingBody = moving;
        c.shapeMade = true;
    }
    // Set only now because Unplace reads the old value to decide whether the neighbours need
    // waking.
    c.trigger = trigger;
    Place(c, target);
}

void PhysicsWorld::Place(ColliderState& c, BodyState* body) {
    c.body = body;
    c.link.body = body;
    c.placed = true;
    // The shape's pose in the frame of the body's object, not of its centre of mass; InBody
    // converts it where Bullet needs the latter. A body at x = 5 and a shape at x = 7, both
    // unrotated, give a `local` at x = 2.
    if (body) c.local = PoseOf(body->owner->transform()).inverse() * ShapePose(c);
    // Without a shape the collider still counts as placed, so Home does not start over for it
    // until something changes.
    if (!c.shape.shape) return;
    if (body && !c.trigger) {
        body->solids.push_back(&c);
        QueueBody(*body);
        return;
    }
    CollisionObjectPool::Handle o = objects_.Make();
    o->setCollisionShape(c.shape.shape.get());
    o->setUserPointer(&c.link);
    o->setFriction(kFriction);
    int flags = body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o->setCollisionFlags(flags);
    o->setWorldTransform(body ? body->ObjectPose() * c.local : ShapePose(c));
    // Static solids rest, as Bullet's static bodies do; triggers always look.
    o->forceActivationState(c.trigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    const int group = c.trigger ? (body ? kBodyTrigger : kStaticTrigger) : kStatic;
    // The user pointer and the link's body must be set by now: adding the object can form pairs at
    // once, and PairFilter reads both to keep a trigger away from its own body.
    world_->addCollisionObject(o.get(), group, MaskOf(group));
    c.object = std::move(o);
    if (body) body->triggers.push_back(&c);
}

void PhysicsWorld::Unplace(ColliderState& c) {
    if (!c.placed) return;
    if (c.object) {
        if (!c.trigger) WakeAround(*c.object);
        world_->removeCollisionObject(c.object.get());
        c.object.reset();
    }
    // A solid lives in its body's shape and a trigger in an object of its own, so the collider is
    // looked for in both lists. A body that loses a solid falls back to the placeholder until
    // Rebuild runs.
    if (BodyState* b = c.body) {
        auto it = std::find(b->solids.begin(), b->solids.end(), &c);
        if (it != b->solids.end()) {
            b->solids.erase(it);
            // The body's shape still points at this one's: it stays out until remade.
            if (b->inWorld) {
                WakeAround(*b->body);
                world_->removeRigidBody(b->body.get());
            }
            b->inWorld = false;
            b->body->setCollisionShape(&placeholder_);
            b->compound.reset();
            QueueBody(*b);
        }
        std::erase(b->triggers, &c);
    }
    c.body = nullptr;
    c.link.body = nullptr;
    c.placed = false;
}

void PhysicsWorld::RefreshPose(ColliderState& c) {
    if (BodyState* b = c.body) {
        c.local = PoseOf(b->owner->transform()).inverse() * ShapePose(c);
        if (c.object) {
            c.object->setWorldTransform(b->ObjectPose() * c.local);
            world_->updateSingleAabb(c.object.get());
        } else if (!b->queued && c.shape.shape) {
            // A child can be moved in place only if the centre of mass was set by hand, for then
            // the other children keep their offsets. Its index in `solids` is its index in the
            // compound, because Rebuild adds them in that order. If the body is already queued,
            // nothing is done here: Rebuild will read the new `local`.
            if (b->compound && b->owner->centerOfMass_) {
                const int index =
                    int(std::find(b->solids.begin(), b->solids.end(), &c) - b->solids.begin());
                b->compound->updateChildTransform(index, b->InBody(c.local), true);
                if (b->inWorld) world_->updateSingleAabb(b->body.get());
                b->body->activate(true);
            } else {
                // Its one shape is no longer at the centre of mass, or the centre of mass,
                // worked out from the shapes, moves with it.
                QueueBody(*b);
            }
        }
    } else if (c.object) {
        // Waking is done twice, around the old place for bodies that rested on the collider and
        // around the new one for bodies it has moved up to.
        if (!c.trigger) WakeAround(*c.object);
        c.object->setWorldTransform(ShapePose(c));
        world_->updateSingleAabb(c.object.get());
        if (!c.trigger) WakeAround(*c.object);
    }
}

void PhysicsWorld::WakeAround(const btCollisionObject& o) {
    // Bullet leaves a sleeping body asleep when what holds it goes or moves away.
    struct Waker : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (other->getActivationState() == ISLAND_SLEEPING &&
                !other->isStaticOrKinematicObject())
                other->activate(true);
            return true;
        }
    } waker;
    // The box is the one the broadphase last stored, so callers must come here before they move or
    // remove the object if its old surroundings are meant. The margin reaches bodies that lie
    // against it with a small gap: a box with its top at y = 1 finds what begins below 1.05. An
    // object without a proxy wakes nothing.
    const btBroadphaseProxy* proxy = o.getBroadphaseHandle();
    if (!proxy) return;
    const btVector3 margin(0.05f, 0.05f, 0.05f);
    broadphase_->aabbTest(proxy->m_aabbMin - margin, proxy->m_aabbMax + margin, waker);
}

// Puts the body together again from its solids. It is out of the world meanwhile, because Bullet
// takes the group and mask when a body is added and decides then, by its mass, whether it moves.
// Recentre comes first, since InBody depends on the centre of mass, and UpdateMass must come
// before AddBodyToWorld.
void PhysicsWorld::Rebuild(BodyState& b) {
    b.queued = false;
    if (b.inWorld) world_->removeRigidBody(b.body.get());
    b.inWorld = false;
    Recentre(b);
    btCollisionShape* shape = &placeholder_;
    std::unique_ptr<btCompoundShape> compound;
    b.concave = false;
    for (ColliderState* c : b.solids)
        b.concave = b.concave || c->shape.concave;
    // A single shape that sits at the centre of mass can be used directly. Anything else needs a
    // compound to hold the offsets.
    if (b.solids.size() == 1 && IsIdentity(b.InBody(b.solids[0]->local))) {
        shape = b.solids[0]->shape.shape.get();
    } else if (!b.solids.empty()) {
        compound = std::make_unique<btCompoundShape>(true, int(b.solids.size()));
        for (ColliderState* c : b.solids)
            compound->addChildShape(b.InBody(c->local), c->shape.shape.get());
        shape = compound.get();
    }
    // The body gets its new shape before the old compound is destroyed by the assignment below, so
    // it does not point at freed memory.
    b.body->setCollisionShape(shape);
    b.compound = std::move(compound);
    if (b.solids.empty())
        placeholder_.calculateLocalInertia(1, b.unitInertia);
    else
        b.unitInertia = UnitInertiaOf(b.solids, b.centerOfMass);
    UpdateMass(b);
    ApplyCcd(b);
    AddBodyToWorld(b);
    b.body->activate(true);
}

void PhysicsWorld::Recentre(BodyState& b) {
    const Rigidbody& r = *b.owner;
    const Transform& t = r.transform();
    // TransformVector applies rotation and scale, and the inverse direction takes the rotation out
    // again. A centre set at (0, 1, 0) on an object scaled by 2 thus becomes (0, 2, 0) in the
    // body's unscaled frame.
    const btVector3 center =
        r.centerOfMass_ ? ToBt(t.InverseTransformDirection(t.TransformVector(*r.centerOfMass_)))
                        : CentroidOf(b.solids);
    const btVector3 shift = center - b.centerOfMass;
    b.centerOfMass = center;
    if (shift.isZero()) return;
    // The object stays where it is; the body's frame moves to the new centre, which moves
    // as that point of the body does.
    btRigidBody& body = *b.body;
    const btVector3 worldShift = body.getWorldTransform().getBasis() * shift;
    body.getWorldTransform().getOrigin() += worldShift;
    btTransform before = body.getInterpolationWorldTransform();
    before.getOrigin() += before.getBasis() * shift;
    body.setInterpolationWorldTransform(before);
    // In a turning body another point has another velocity, v + w x shift. With a spin of (0, 0,
    // 2) and a shift of (1, 0, 0) the new centre moves faster by (0, 2, 0). A kinematic body is
    // left out because Bullet derives its velocity from its poses.
    if (!r.isKinematic)
        body.setLinearVelocity(body.getLinearVelocity() +
                               body.getAngularVelocity().cross(worldShift));
}

void PhysicsWorld::UpdateMass(BodyState& b) {
    btRigidBody& body = *b.body;
    // Mass 0 is Bullet's way of saying that nothing can push the body. For the same reason other
    // bodies get at least 1e-4, or a mass of 0 would freeze them. Inertia grows in proportion to
    // mass, so the value for mass 1 is simply multiplied: 0.4 at mass 5 gives 2.
    if (b.owner->isKinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
    } else {
        const float mass = std::max(b.owner->mass, 1e-4f);
        body.setMassProps(mass, b.unitInertia * mass);
    }
    body.updateInertiaTensor();
}

// The sizes come from the present shape, so Rebuild calls this again after changing it. A bounding
// sphere of radius 1 gives 0.5 for both: once the body moves more than 0.5 in a step, a sphere of
// that radius is swept along its path. A threshold of 0 turns the sweep off.
void PhysicsWorld::ApplyCcd(BodyState& b) {
    btRigidBody& body = *b.body;
    if (b.owner->collisionDetectionMode != CollisionDetectionMode::Continuous || b.solids.empty()) {
        body.setCcdMotionThreshold(0);
        body.setCcdSweptSphereRadius(0);
        return;
    }
    btVector3 center;
    btScalar radius;
    body.getCollisionShape()->getBoundingSphere(center, radius);
    body.setCcdMotionThreshold(radius * 0.5f);
    body.setCcdSweptSphereRadius(radius * 0.5f);
}

void PhysicsWorld::AddBodyToWorld(BodyState& b) {
    const bool kinematic = b.owner->isKinematic;
    // A body without solids still moves but is in no group, so it meets nothing. The activation
    // state is forced after adding because Bullet puts a body without mass to sleep as it is
    // added, and a sleeping kinematic body would not get a velocity from its moves.
    const int group = b.solids.empty() ? kNothing : kinematic ? kKinematic : kDynamic;
    world_->addRigidBody(b.body.get(), group, MaskOf(group));
    b.inWorld = true;
    b.body->forceActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
}

// Compares the component's fields with the values last given to Bullet and passes on those that
// differ. It runs at the start of each step, so a plain assignment to a field is enough to take
// effect.
void PhysicsWorld::ApplySettings(BodyState& b, float dt) {
    Rigidbody& r = *b.owner;
    BodyState::Applied& a = b.applied;
    btRigidBody& body = *b.body;
    if (r.isKinematic != a.kinematic) {
        a.kinematic = r.isKinematic;
        const int flags = body.getCollisionFlags();
        body.setCollisionFlags(r.isKinematic ? flags | btCollisionObject::CF_KINEMATIC_OBJECT
                                             : flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        // This makes the next test find a difference, so that the mass is set again: 0 for a
        // kinematic body, the real one otherwise.
        a.mass = -1;
        // Triangle meshes may be part of kinematic bodies only, and the body's group changes.
        for (ColliderState* c : b.solids)
            Queue(*c);
        QueueBody(b);
    }
    if (r.mass != a.mass) {
        a.mass = r.mass;
        UpdateMass(b);
    }
    // The step length is compared as well, because Bullet's damping is worked out from it.
    if (r.drag != a.drag || r.angularDrag != a.angularDrag || dt != a.dt) {
        a.drag = r.drag;
        a.angularDrag = r.angularDrag;
        a.dt = dt;
        body.setDamping(DampingFor(r.drag, dt), DampingFor(r.angularDrag, dt));
    }
    if (r.useGravity != a.useGravity || a.mass < 0) {
        a.useGravity = r.useGravity;
        body.setGravity(r.useGravity ? world_->getGravity() : btVector3(0, 0, 0));
    }
    if (r.constraints != a.constraints || r.freezeRotation != a.freezeRotation) {
        a.constraints = r.constraints;
        a.freezeRotation = r.freezeRotation;
        const uint32_t k = r.constraints;
        const bool rot = r.freezeRotation;
        // A frozen axis gets the factor 0, the others 1. The present velocity is multiplied too,
        // so that motion along a newly frozen axis stops: with Y frozen, (3, -2, 1) becomes (3, 0,
        // 1).
        const btVector3 linear(k & RigidbodyConstraints::FreezePositionX ? 0 : 1,
                               k & RigidbodyConstraints::FreezePositionY ? 0 : 1,
                               k & RigidbodyConstraints::FreezePositionZ ? 0 : 1);
        const btVector3 angular(rot || (k & RigidbodyConstraints::FreezeRotationX) ? 0 : 1,
                                rot || (k & RigidbodyConstraints::FreezeRotationY) ? 0 : 1,
                                rot || (k & RigidbodyConstraints::FreezeRotationZ) ? 0 : 1);
        body.setLinearFactor(linear);
        body.setAngularFactor(angular);
        body.setLinearVelocity(body.getLinearVelocity() * linear);
        body.setAngularVelocity(body.getAngularVelocity() * angular);
    }
    if (r.collisionDetectionMode != a.detection) {
        a.detection = r.collisionDetectionMode;
        ApplyCcd(b);
    }
}

void PhysicsWorld::Teleport(BodyState& b) {
    Transform& t = b.owner->transform();
    const btTransform pose = PoseOf(t);
    b.body->setWorldTransform(b.BodyPose(pose));
    // A kinematic body keeps where it was in the last step, so that Bullet gives it the
    // velocity of the move and it pushes what it meets; any other body just jumps.
    if (!b.owner->isKinematic) {
        b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
        b.body->activate(true);
    }
    // The boxes are updated here and not left to the step, because a ray may be cast before the
    // next one.
    if (b.inWorld) world_->updateSingleAabb(b.body.get());
    for (ColliderState* c : b.triggers) {
        c->object->setWorldTransform(pose * c->local);
        world_->updateSingleAabb(c->object.get());
    }
    const Vector3 scale = AbsScale(t);
    if (scale != b.scale) {
        b.scale = scale;
        QueueBody(b);  // a centre of mass set in the object's space moves with its scale
        for (ColliderState* c : b.solids)
            Queue(*c);
        for (ColliderState* c : b.triggers)
            Queue(*c);
    }
}

// ---- the step -------------------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
    // Settings come before CatchUp, since a change of the kinematic state queues colliders and the
    // body itself.
    for (auto& b : bodies_)
        ApplySettings(*b, dt);
    CatchUp();
    for (size_t i = 0; i < attachments_.size(); ++i)
        attachments_[i]->PreStep(*this, dt);
    // The velocities with which bodies meet what they touch in this step.
    for (auto& owned : bodies_) {
        BodyState& b = *owned;
        btRigidBody& body = *b.body;
        if (!b.inWorld || b.owner->isKinematic) continue;
        if (!body.isActive()) {
            b.preLinear.setZero();
            b.preAngular.setZero();
            continue;
        }
        // The solver will have changed the velocity by the time contacts are read, so the speed of
        // impact is estimated beforehand as v + (F / m + g) dt. A body let go from rest at -9.81
        // with a step of 0.02 gets -0.196. The forces have to be read now because Bullet clears
        // them at the end of the step.
        b.preLinear = body.getLinearVelocity() +
                      (body.getTotalForce() * body.getInvMass() + body.getGravity()) * dt;
        b.preAngular = body.getAngularVelocity();
    }
    // With 0 substeps Bullet makes one step of exactly dt and does not divide the time into fixed
    // steps of its own.
    world_->stepSimulation(dt, 0);
    ++steps_;
    SyncOut();
    for (size_t i = 0; i < attachments_.size(); ++i)
        attachments_[i]->PostStep(*this, dt);
    std::vector<Report> reports;
    // Reports are gathered completely before one is delivered, since handlers may add or remove
    // colliders and so change the manifolds and pairs being read.
    CollectContacts(reports);
    Deliver(reports);
}

void PhysicsWorld::SyncOut() {
    for (auto& owned : bodies_) {
        BodyState& b = *owned;
        if (!b.inWorld || b.owner->isKinematic) continue;
        const bool active = b.body->isActive();
        // A body that has just fallen asleep is written once more, so that the scene gets its
        // final resting pose. After that it is skipped until it wakes.
        if (!active && !b.wasActive) continue;
        b.wasActive = active;
        const btTransform pose = b.ObjectPose();
        syncing_ = &b;
        b.owner->transform().SetPositionAndRotation(ToVec(pose.getOrigin()),
                                                    ToQuat(pose.getRotation()));
        syncing_ = nullptr;
        for (ColliderState* c : b.triggers)
            c->object->setWorldTransform(pose * c->local);
    }
}

// Removes pairs in which either collider has left. It must run before the pointers in `touching_`
// are followed, because those states have been destroyed. The serials are sorted for the binary
// search, which is made for each half of the key.
void PhysicsWorld::PurgeGone() {
    if (gone_.empty()) return;
    std::sort(gone_.begin(), gone_.end());
    std::erase_if(touching_, [&](const Pair& p) {
        return std::binary_search(gone_.begin(), gone_.end(), uint32_t(p.key >> 32)) ||
               std::binary_search(gone_.begin(), gone_.end(), uint32_t(p.key));
    });
    gone_.clear();
}

ColliderState* PhysicsWorld::Resolve(const btCollisionObject* o, int index,
                                     const btVector3& localPoint) const {
    const ObjectLink* link = LinkOf(o);
    if (!link) return nullptr;
    if (link->collider) return link->collider;
    const BodyState* b = link->body;
    if (!b || b->solids.empty()) return nullptr;
    if (b->solids.size() == 1) return b->solids[0];
    // Without meshes the index names the compound's child, and the children are in the order of
    // `solids`.
    if (!b->concave && index >= 0 && index < int(b->solids.size())) return b->solids[index];
    // The index names a triangle of a mesh child: take the child whose box is nearest.
    ColliderState* best = nullptr;
    btScalar bestDistance = BT_LARGE_FLOAT;
    for (ColliderState* c : b->solids) {
        btVector3 lo, hi;
        c->shape.shape->getAabb(b->InBody(c->local), lo, hi);
        // Clamping the point to the box gives the box's nearest point, which is the point itself
        // when it lies inside. For a box from 0 to 1 and the point (1.5, 0.5, 0.5) that is (1,
        // 0.5, 0.5), a squared distance of 0.25. On a tie the earlier solid wins.
        btVector3 q = localPoint;
        q.setMax(lo);
        q.setMin(hi);
        const btScalar d = (q - localPoint).length2();
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    return best;
}

btVector3 PhysicsWorld::PointVelocity(const ColliderState& c, const btVector3& p) const {
    const BodyState* b = c.body;
    if (!b) return btVector3(0, 0, 0);
    const btRigidBody& body = *b->body;
    const btVector3 arm = p - body.getWorldTransform().getOrigin();
    // Bullet gives a kinematic body the velocity of its move, and a collision does not alter it.
    // For other bodies the velocity from before the step is used, since the present one already
    // holds the result of the impact.
    if (b->owner->isKinematic)
        return body.getLinearVelocity() + body.getAngularVelocity().cross(arm);
    return b->preLinear + b->preAngular.cross(arm);
}

namespace {

// The contact points of one pair in a manifold, as seen from `self`.
void FillCollision(Collision& out, const PhysicsWorld& world, const btPersistentManifold& m,
                   ColliderState& self, ColliderState& other) {
    const btCollisionObject* o0 = m.getBody0();
    const btCollisionObject* o1 = m.getBody1();
    for (int k = 0; k < m.getNumContacts(); ++k) {
        const btManifoldPoint& p = m.getContactPoint(k);
        ColliderState* c0 = world.Resolve(o0, p.m_index0, p.m_localPointA);
        ColliderState* c1 = world.Resolve(o1, p.m_index1, p.m_localPointB);
        const bool selfIs0 = c0 == &self && c1 == &other;
        // A manifold between two objects can hold points of several collider pairs, so those of
        // other pairs are passed over. `self` may be on either side, and the normal is turned to
        // point towards it.
        if (!selfIs0 && !(c1 == &self && c0 == &other)) continue;
        const btVector3 at = (p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f;
        ContactPoint cp;
        cp.point = ToVec(at);
        // Bullet's normal points from body 1 to body 0.
        cp.normal = ToVec(selfIs0 ? p.m_normalWorldOnB : -p.m_normalWorldOnB);
        cp.separation = p.getDistance();
        cp.thisCollider = Ref<Collider>(self.owner);
        cp.otherCollider = Ref<Collider>(other.owner);
        out.contacts.push_back(std::move(cp));
    }
    out.collider = Ref<Collider>(other.owner);
    if (other.body) out.rigidbody = Ref<Rigidbody>(other.body->owner);
}

}  // namespace

// First lists the pairs that touch now, sorted by key and without duplicates, then compares that
// list with the one kept from the last step. PurgeGone runs again because colliders may have left
// since CatchUp, for example during PostStep.
void PhysicsWorld::CollectContacts(std::vector<Report>& reports) {
    PurgeGone();
    // Pairs touching in this step's manifolds. A manifold between two things at rest is
    // not looked at: Bullet left it as it was, and so are its pairs (carried over below).
    scratch_.clear();
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        if (!o0->isActive() && !o1->isActive()) continue;
        ColliderState* single0 = SingleColliderOf(o0);
        ColliderState* single1 = SingleColliderOf(o1);
        // When both objects stand for one collider, the manifold is a single pair and its nearest
        // point gives the distance. Otherwise every point is resolved by itself.
        if (single0 && single1) {
            float distance = m->getContactPoint(0).getDistance();
            for (int k = 1; k < points; ++k)
                distance = std::min(distance, m->getContactPoint(k).getDistance());
            const bool first0 = single0->serial < single1->serial;
            ColliderState* a = first0 ? single0 : single1;
            ColliderState* b = first0 ? single1 : single0;
            scratch_.push_back({KeyOf(*a, *b), a, b, m, distance});
            continue;
        }
        ColliderState* last0 = nullptr;
        ColliderState* last1 = nullptr;
        for (int k = 0; k < points; ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            ColliderState* c0 = Resolve(o0, p.m_index0, p.m_localPointA);
            ColliderState* c1 = Resolve(o1, p.m_index1, p.m_localPointB);
            if (!c0 || !c1 || c0 == c1) continue;
            // Points of one pair often follow one another and are merged at once. Those that do
            // not are caught by the sorting below.
            if (c0 == last0 && c1 == last1) {
                scratch_.back().distance = std::min(scratch_.back().distance, p.getDistance());
                continue;
            }
            last0 = c0;
            last1 = c1;
            const bool first0 = c0->serial < c1->serial;
            ColliderState* a = first0 ? c0 : c1;
            ColliderState* b = first0 ? c1 : c0;
            scratch_.push_back({KeyOf(*a, *b), a, b, m, p.getDistance()});
        }
    }
    // The nearest entry of a key comes first and `unique` keeps the first, so of distances 0.02
    // and -0.01 for one pair the -0.01 remains.
    std::sort(scratch_.begin(), scratch_.end(), [](const Pair& x, const Pair& y) {
        return x.key != y.key ? x.key < y.key : x.distance < y.distance;
    });
    scratch_.erase(std::unique(scratch_.begin(), scratch_.end(),
                               [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                   scratch_.end());

    // Against the pairs of the last step: new ones enter, missing ones leave.
    merged_.clear();
    auto enter = [&](const Pair& p) {
        Report r;
        r.a = Ref<Collider>(p.a->owner);
        r.b = Ref<Collider>(p.b->owner);
        if (p.a->trigger || p.b->trigger) {
            r.kind = Report::kTriggerEnter;
        } else {
            r.kind = Report::kCollisionEnter;
            FillCollision(r.forA, *this, *p.manifold, *p.a, *p.b);
            FillCollision(r.forB, *this, *p.manifold, *p.b, *p.a);
            btVector3 at(0, 0, 0);
            for (const ContactPoint& c : r.forA.contacts)
                at += ToBt(c.point);
            if (!r.forA.contacts.empty()) at /= btScalar(r.forA.contacts.size());
            // Both velocities are taken at the average of the contact points and reported as other
            // minus self. If `a` falls at (0, -3, 0) onto a static `b`, `forA` gets (0, 3, 0) and
            // `forB` the opposite.
            const btVector3 va = PointVelocity(*p.a, at);
            const btVector3 vb = PointVelocity(*p.b, at);
            r.forA.relativeVelocity = ToVec(vb - va);
            r.forB.relativeVelocity = ToVec(va - vb);
        }
        reports.push_back(std::move(r));
    };
    auto leave = [&](const Pair& p) {
        // There is no report for the end of a collision between solids; only pairs with a trigger
        // are told.
        if (!p.a->trigger && !p.b->trigger) return;
        Report r;
        r.kind = Report::kTriggerExit;
        r.a = Ref<Collider>(p.a->owner);
        r.b = Ref<Collider>(p.b->owner);
        reports.push_back(std::move(r));
    };
    // Walks both sorted lists together. With old keys 5 and 9 and new keys 9 and 12, 5 has ended,
    // 9 goes on without a report and 12 enters. The merged list comes out sorted and serves as the
    // old one next time.
    size_t i = 0, j = 0;
    while (i < touching_.size() || j < scratch_.size()) {
        if (j == scratch_.size() || (i < touching_.size() && touching_[i].key < scratch_[j].key)) {
            const Pair& p = touching_[i++];
            if (AtRest(*p.a) && AtRest(*p.b)) {
                merged_.push_back(p);
                // The pair is carried over without contacts of its own, and the manifold may be
                // gone by the next step, so the pointer is not kept.
                merged_.back().manifold = nullptr;
            } else {
                leave(p);
            }
        } else if (i == touching_.size() || scratch_[j].key < touching_[i].key) {
            const Pair& p = scratch_[j++];
            // A pair that is still too far apart is not recorded, so it is tried again next step.
            // The limit holds for entering only: at 0.015 a new pair does not enter, but one
            // already touching stays.
            if (p.distance > kEnterDistance) continue;
            merged_.push_back(p);
            enter(p);
        } else {
            merged_.push_back(scratch_[j++]);
            ++i;
        }
    }
    touching_.swap(merged_);
}

void PhysicsWorld::Deliver(std::vector<Report>& reports) {
    // Both sides are told, each on the collider's own object and on its body's object.
    auto send = [&](const Ref<Collider>& self, const Ref<Collider>& other, const char* what,
                    const std::function<void(Behaviour&)>& fn) {
        // Asked again between the two sends, since a handler on the collider's object can take
        // either collider out of the world. The body's object is told only if it is a different
        // one; otherwise its behaviours would hear of the event twice.
        auto live = [&] { return self && other && self->inWorld() && other->inWorld(); };
        if (!live()) return;
        SceneObject& own = self->sceneObject();
        Ref<Rigidbody> body = self->attachedRigidbody();
        Ref<SceneObject> bodyObject;
        if (body && &body->sceneObject() != &own)
            bodyObject = Ref<SceneObject>(body->sceneObject());
        engine_.SendToBehaviours(own, what, fn);
        if (bodyObject && live()) engine_.SendToBehaviours(*bodyObject, what, fn);
    };
    for (Report& r : reports) {
        switch (r.kind) {
            case Report::kTriggerEnter:
                send(r.a, r.b, "OnTriggerEnter", [&](Behaviour& h) { h.OnTriggerEnter(*r.b); });
                send(r.b, r.a, "OnTriggerEnter", [&](Behaviour& h) { h.OnTriggerEnter(*r.a); });
                break;
            case Report::kTriggerExit:
                send(r.a, r.b, "OnTriggerExit", [&](Behaviour& h) { h.OnTriggerExit(*r.b); });
                send(r.b, r.a, "OnTriggerExit", [&](Behaviour& h) { h.OnTriggerExit(*r.a); });
                break;
            case Report::kCollisionEnter:
                send(r.a, r.b, "OnCollisionEnter",
                     [&](Behaviour& h) { h.OnCollisionEnter(r.forA); });
                send(r.b, r.a, "OnCollisionEnter",
                     [&](Behaviour& h) { h.OnCollisionEnter(r.forB); });
                break;
        }
    }
}

// ---- rays -----------------------------------------------------------------------------

float PhysicsWorld::Reach(const btVector3& origin) const {
    // The distance to the box's centre plus half its diagonal reaches past the farthest corner,
    // and 1 is added as slack. For a box from -10 to 10 on each axis and an origin at (30, 0, 0)
    // this is 30 + 17.3 + 1 = 48.3, while the farthest corner is 42.4 away.
    btVector3 lo, hi;
    broadphase_->getBroadphaseAabb(lo, hi);
    const btVector3 center = (lo + hi) * 0.5f;
    return (origin - center).length() + ((hi - lo) * 0.5f).length() + 1.0f;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction,
                                                float maxDistance, uint32_t layerMask) {
    const float length = glm::length(direction);
    // Written so that a NaN fails as well. An infinite `maxDistance` passes, as it is cut down to
    // the reach below. CatchUp has to run before Reach, because pending moves can change the
    // world's box.
    if (!(length > 1e-12f) || !(maxDistance > 0) || !std::isfinite(length)) return std::nullopt;
    CatchUp();
    const btVector3 from = ToBt(origin);
    // Nothing lies beyond the world's box, so an unlimited ray ends there.
    const float reach = std::min(maxDistance, Reach(from));
    const btVector3 to = from + ToBt(direction / length) * reach;
    RayResult hit;
    if (!CastRay(from, to, layerMask, Physics::queriesHitTriggers, nullptr, hit))
        return std::nullopt;
    RaycastHit out;
    out.point = ToVec(hit.point);
    out.normal = ToVec(hit.normal);
    // The ray was built from a direction of length 1, so the fraction times its length is the
    // distance: 0.25 of a reach of 10 is 2.5.
    out.distance = hit.fraction * reach;
    out.collider = Ref<Collider>(hit.collider->owner);
    if (hit.collider->body) out.rigidbody = Ref<Rigidbody>(hit.collider->body->owner);
    return out;
}

// Sees the world as it stands: callers that need pending scene changes must run CatchUp first, as
// Raycast does. `out` is left untouched when nothing is hit, and a null `ignore` leaves out no
// body.
bool PhysicsWorld::CastRay(const btVector3& from, const btVector3& to, uint32_t layerMask,
                           bool hitTriggers, const BodyState* ignore, RayResult& out) {
    RayCallback callback(*this, from, to, layerMask, hitTriggers, ignore);
    world_->rayTest(from, to, callback);
    if (!callback.collider) return false;
    out.collider = callback.collider;
    out.object = callback.m_collisionObject;
    out.point = callback.hitPoint;
    out.normal = callback.hitNormal;
    out.fraction = callback.m_closestHitFraction;
    return true;
}

}  // namespace engine
