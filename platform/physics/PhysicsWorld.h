#pragma once
// The physics world of one engine (Engine::Service<PhysicsWorld>()): a Bullet dynamics
// world holding the scene's bodies, colliders and joints. Before each step, and before a
// ray cast, it catches up with what changed in the scene, and only with that: components
// that came or went, transforms that moved (each collider and body watches its transform,
// which tells it when it or a parent changes), collider settings that were assigned (each
// collider's settings tell it). Body settings are read before each step. After each step
// the transforms follow the bodies and the trigger and collision reports go out. Game code
// reaches it through Physics and the components; this header is for the physics and
// vehicle layers themselves.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector.h"
#include "platform/physics/BakedMesh.h"
#include "platform/physics/Collision.h"
#include "platform/physics/CollisionObjectPool.h"
#include "platform/physics/MeshBakery.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

class Engine;
class Collider;
class PhysicsWorld;
struct BodyState;
struct ColliderState;

// A joint or a vehicle: something that works on bodies of the world.
class PhysicsAttachment {
public:
    virtual ~PhysicsAttachment() = default;
    // Before each step, once the world has caught up with the scene.
    virtual void PreStep(PhysicsWorld& world, float dt) = 0;
    // After each step, once the transforms follow the bodies.
    virtual void PostStep(PhysicsWorld&, float) {}
    // A body it works on is leaving the world: let go of everything that refers to it.
    virtual void Release(PhysicsWorld& world) = 0;
};

// What a Bullet collision object stands for (its user pointer).
struct ObjectLink {
    BodyState* body = nullptr;          // the body, or the body a trigger is part of
    ColliderState* collider = nullptr;  // set when the object is one collider's own
};

// The shape a collider makes, and what keeps it alive.
struct ColliderShape {
    std::unique_ptr<btCollisionShape> shape;          // null: nothing to collide with
    btTransform offset = btTransform::getIdentity();  // in the collider's unscaled space
    // The solid it encloses, which a body's mass is spread over: its volume and the centre of
    // that volume in the shape's own space.
    btScalar volume = 0;
    btVector3 centroid{0, 0, 0};
    std::shared_ptr<const BakedMesh> baked;
    bool fromBake = false;
    bool concave = false;
};

struct ColliderState final : TransformWatcher {
    Collider* owner = nullptr;
    PhysicsWorld* world = nullptr;
    uint32_t serial = 0;  // never reused: names the collider in contact pairs
    size_t slot = 0;
    ColliderShape shape;
    Vector3 scale{1, 1, 1};
    bool madeForMovingBody = false;
    bool shapeMade = false;
    bool settingsChanged = false;  // a setting was assigned: the shape is made again
    bool queued = false;           // waits for its place in the world
    bool placed = false;
    bool trigger = false;
    BodyState* body = nullptr;
    btTransform local = btTransform::getIdentity();  // shape space in the body's space
    CollisionObjectPool::Handle object;              // static colliders and triggers
    ObjectLink link;

    void TransformChanged(const Transform& origin) override;
};

struct BodyState final : TransformWatcher {
    Rigidbody* owner = nullptr;
    PhysicsWorld* world = nullptr;
    size_t slot = 0;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderState*> solids;  // the children of its shape, in this order
    std::vector<ColliderState*> triggers;
    std::vector<PhysicsAttachment*> users;
    bool inWorld = false;
    bool queued = false;   // its shape is remade before the next step
    bool moved = false;    // its transform changed: it is put there before the next step
    bool concave = false;  // a child is a triangle mesh
    bool wasActive = true;
    Vector3 scale{1, 1, 1};
    btVector3 preLinear{0, 0, 0};  // velocity meeting this step's contacts
    btVector3 preAngular{0, 0, 0};
    // The Bullet body's own frame is its centre of mass, with the object's axes: the
    // object's pose moved by `centerOfMass` (in the object's unscaled space). Its shapes,
    // wheels and joints sit in that frame.
    btVector3 centerOfMass{0, 0, 0};
    btVector3 unitInertia{0, 0, 0};  // moments about the centre of mass for a mass of 1
    ObjectLink link;
    struct Applied {
        float mass = -1, drag = -1, angularDrag = -1, dt = -1;
        bool useGravity = false, kinematic = false, freezeRotation = false;
        uint32_t constraints = 0xFFFFFFFFu;
        CollisionDetectionMode detection = CollisionDetectionMode::Discrete;
    } applied;

    // The object's pose as the body has it, and the other way round.
    btTransform ObjectPose() const { return body->getWorldTransform() * FromCenter(); }
    btTransform BodyPose(const btTransform& objectPose) const {
        return btTransform(objectPose.getBasis(), objectPose * centerOfMass);
    }
    // A pose in the object's unscaled space, in the body's own frame.
    btTransform InBody(const btTransform& inObject) const { return FromCenter() * inObject; }

    void TransformChanged(const Transform& origin) override;

private:
    btTransform FromCenter() const {
        return btTransform(btMatrix3x3::getIdentity(), -centerOfMass);
    }
};

class PhysicsWorld final {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the current engine, made on first use.
    static PhysicsWorld& Current();
    // What a body has in the world; null while it is out of it.
    static BodyState* StateOf(const Rigidbody& body) { return *body.state_; }

    btDiscreteDynamicsWorld& dynamics() { return *world_; }
    Engine& engine() { return engine_; }
    // The collision bake of this engine's meshes.
    MeshBakery& bakery() { return bakery_; }
    Vector3 gravity() const;
    void SetGravity(const Vector3& g);

    // Components coming into and going out of the world.
    ColliderState* Join(Collider& collider);
    void Leave(ColliderState* state);
    BodyState* Join(Rigidbody& body);
    void Leave(BodyState* state);
    void Attach(PhysicsAttachment& attachment);
    void Detach(PhysicsAttachment& attachment);
    // An attachment works on this body: it is told before the body leaves.
    void Use(BodyState& body, PhysicsAttachment& user);
    void StopUsing(BodyState& body, PhysicsAttachment& user);

    // Brings the world in line with the scene as it is now: what changed since the last time.
    void CatchUp();
    // A setting of the collider was assigned.
    void SettingsChanged(ColliderState& state);
    // The body in the world on this transform or on the nearest of its parents that has one.
    BodyState* BodyAbove(const Transform& t) const;
    // Gives the body its current settings (mass, gravity, ...) before a push reads them.
    void Refresh(BodyState& body) { ApplySettings(body, Time::fixedDeltaTime); }
    // The body's centre of mass was set or reset: it is worked out again before the next step.
    void CenterOfMassChanged(BodyState& body) { QueueBody(body); }
    // One physics step of dt seconds, with its reports.
    void Step(float dt);

    std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                      float maxDistance, uint32_t layerMask);
    struct RayResult {
        ColliderState* collider = nullptr;
        const btCollisionObject* object = nullptr;
        btVector3 point{0, 0, 0};
        btVector3 normal{0, 0, 0};
        float fraction = 1;
    };
    // The nearest collider on the segment, without catching up (usable inside a step).
    bool CastRay(const btVector3& from, const btVector3& to, uint32_t layerMask, bool hitTriggers,
                 const BodyState* ignore, RayResult& out);

    // The collider a contact point or ray hit on this object stands for.
    ColliderState* Resolve(const btCollisionObject* object, int index,
                           const btVector3& localPoint) const;
    // World pose of a collider's shape, from the transforms as they are now.
    btTransform ShapePose(const ColliderState& state) const;

    uint64_t stepCount() const { return steps_; }

private:
    struct Pair {
        uint64_t key;  // the two serials, lower one first
        ColliderState* a;
        ColliderState* b;
        const btPersistentManifold* manifold;  // this step's, null when carried over
        float distance;                        // nearest of its points
    };
    struct Report;

    friend struct ColliderState;
    friend struct BodyState;

    void Queue(ColliderState& c);
    void QueueBody(BodyState& b);
    void MarkMoved(BodyState& b);
    void Home(ColliderState& c);
    void Place(ColliderState& c, BodyState* body);
    void Unplace(ColliderState& c);
    void RefreshPose(ColliderState& c);
    void Rebuild(BodyState& b);
    void Recentre(BodyState& b);
    void ApplySettings(BodyState& b, float dt);
    void UpdateMass(BodyState& b);
    void ApplyCcd(BodyState& b);
    void AddBodyToWorld(BodyState& b);
    void Teleport(BodyState& b);
    void WakeAround(const btCollisionObject& o);
    void SyncOut();
    void PurgeGone();
    void CollectContacts(std::vector<Report>& reports);
    void Deliver(std::vector<Report>& reports);
    btVector3 PointVelocity(const ColliderState& c, const btVector3& p) const;
    float Reach(const btVector3& origin) const;

    Engine& engine_;
    MeshBakery bakery_;  // made with the world, gone with it
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    btSphereShape placeholder_{0.5f};  // the shape of a body without solid colliders
    CollisionObjectPool objects_;      // before the colliders: it outlives their objects

    std::vector<std::unique_ptr<ColliderState>> colliders_;
    std::vector<std::unique_ptr<BodyState>> bodies_;
    std::vector<PhysicsAttachment*> attachments_;
    std::vector<ColliderState*> homeless_;
    std::vector<BodyState*> dirtyBodies_;
    std::vector<BodyState*> movedBodies_;
    std::unordered_map<const Transform*, BodyState*> bodyOn_;  // bodies by their transform
    const BodyState* syncing_ = nullptr;  // the body whose transform the world is writing
    uint32_t nextSerial_ = 1;
    uint64_t steps_ = 0;

    std::vector<Pair> touching_;  // sorted by key, as of the last step
    std::vector<Pair> scratch_;
    std::vector<Pair> merged_;
    std::vector<uint32_t> gone_;  // serials of colliders that left since the last step
};

}  // namespace engine
