// The engine's physics layer (bodies, colliders, transforms following the bodies, contact
// reports, ray casts) against Bullet alone with the same settings, in the same run;
// reported as ratios:
// - 1,000 boxes dropped onto a ground plane for 300 physics steps;
// - a world of 10,000 static boxes and 10 moving bodies: 300 steps, and 100 ray casts.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/InTurns.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/testing/TestWorld.h"

using namespace engine;

namespace {

constexpr int kBoxes = 1000;
constexpr int kSteps = 300;
constexpr float kStep = 0.02f;
// The layer's settings, given to the raw world as well.
constexpr float kFriction = 0.7745967f;
constexpr float kAngularDamping = 0.048755f;  // an angular drag of 0.05 at 50 steps a second
constexpr float kSleep = 0.1f;

// Ten layers of ten by ten boxes, each a little turned, so that they land at different
// times, knock into each other and pile up.
Vector3 StartOf(int i) {
    const int x = i % 10, z = (i / 10) % 10, layer = i / 100;
    return {x * 1.6f - 7.2f + 0.05f * layer, 1 + layer * 1.3f, z * 1.6f - 7.2f};
}
Quaternion TurnOf(int i) {
    return Euler(float(i % 7) * 5, float(i % 11) * 8, float(i % 5) * 4);
}

// A Bullet world alone, with the layer's gravity; what the raw sides are built on.
class RawBullet {
public:
    RawBullet() : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
        world_.setGravity(btVector3(0, -9.81f, 0));
    }
    void Step() { world_.stepSimulation(kStep, 0); }

protected:
    // A moving body of mass 1 as the layer makes one: its friction, damping and sleep.
    static btRigidBody::btRigidBodyConstructionInfo MovingBody(btMotionState* state,
                                                               btCollisionShape& shape) {
        btVector3 inertia;
        shape.calculateLocalInertia(1, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(1, state, &shape, inertia);
        info.m_friction = kFriction;
        info.m_angularDamping = kAngularDamping;
        info.m_linearSleepingThreshold = kSleep;
        info.m_angularSleepingThreshold = kSleep;
        return info;
    }

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
};

// The scene through the engine.
class LayerScene {
public:
    LayerScene() : world_(kStep) {
        auto ground = world_.Create("Ground");
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->size = {200, 1, 200};
        for (int i = 0; i < kBoxes; ++i) {
            auto box = world_.Create("Box");
            box->transform().SetPositionAndRotation(StartOf(i), TurnOf(i));
            box->AddComponent<BoxCollider>();
            box->AddComponent<Rigidbody>();
        }
        Physics::Raycast({0, 100, 0}, {0, -1, 0});  // everything is in the world before timing
    }
    void Step() { world_.Frame(kStep); }

private:
    TestWorld world_;
};

// The same scene in Bullet alone.
class RawScene : public RawBullet {
public:
    RawScene() : groundShape_(btVector3(100, 0.5f, 100)), boxShape_(btVector3(0.5f, 0.5f, 0.5f)) {
        btRigidBody::btRigidBodyConstructionInfo groundInfo(0, nullptr, &groundShape_);
        groundInfo.m_startWorldTransform.setOrigin(btVector3(0, -0.5f, 0));
        groundInfo.m_friction = kFriction;
        ground_ = std::make_unique<btRigidBody>(groundInfo);
        world_.addRigidBody(ground_.get());
        for (int i = 0; i < kBoxes; ++i) {
            const Vector3 p = StartOf(i);
            const Quaternion q = TurnOf(i);
            states_.push_back(std::make_unique<btDefaultMotionState>(
                btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z))));
            bodies_.push_back(
                std::make_unique<btRigidBody>(MovingBody(states_.back().get(), boxShape_)));
            world_.addRigidBody(bodies_.back().get());
        }
    }
    ~RawScene() {
        for (auto& b : bodies_)
            world_.removeRigidBody(b.get());
        world_.removeRigidBody(ground_.get());
    }

private:
    btBoxShape groundShape_;
    btBoxShape boxShape_;
    std::unique_ptr<btRigidBody> ground_;
    std::vector<std::unique_ptr<btDefaultMotionState>> states_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
};

void BM_ThousandBoxesOnAPlane(benchmark::State& state) {
    double layer = 0, raw = 0;
    for (auto _ : state) {
        LayerScene ours;
        RawScene bullet;
        // Step by step, in turns, so that both sides meet the same load of the machine.
        for (int s = 0; s < kSteps; ++s)
            bench::InTurns(
                s, [&] { ours.Step(); }, layer, [&] { bullet.Step(); }, raw);
    }
    const double n = double(state.iterations());
    state.counters["layer_ms"] = benchmark::Counter(layer * 1e3 / n);
    state.counters["raw_ms"] = benchmark::Counter(raw * 1e3 / n);
    state.counters["layer_over_raw"] = layer / raw;  // target: at most 1.3
}
BENCHMARK(BM_ThousandBoxesOnAPlane)->Unit(benchmark::kMillisecond)->Iterations(4);

// ---- a big static world -----------------------------------------------------------------

constexpr int kGrid = 100;  // kGrid x kGrid static boxes
constexpr float kSpacing = 4;
constexpr int kMovers = 10;
constexpr int kRays = 100;
constexpr float kRayLength = 300;
const Vector3 kPillar{1, 2, 1};  // size of each static box, standing on y = 0

Vector3 PillarAt(int i) {
    const float half = (kGrid - 1) * kSpacing * 0.5f;
    return {(i % kGrid) * kSpacing - half, 1, (i / kGrid) * kSpacing - half};
}
// The movers fly without gravity between the pillars, knocking into some on their way.
Vector3 MoverAt(int i) {
    return {-20 + 4.0f * i + 2, 1, -30.0f + 1.3f * i};
}
Vector3 MoverVelocity(int i) {
    const float a = 0.35f + 0.21f * i;
    return {6 * std::cos(a), 0, 6 * std::sin(a)};
}
// Rays across the world at pillar height, from a ring around it, aimed near its middle.
void RayOf(int i, Vector3& from, Vector3& direction) {
    const float a = 6.2831853f * float(i) / kRays;
    from = {230 * std::cos(a), 1.2f, 230 * std::sin(a)};
    const Vector3 target{float(i % 9) * 7 - 28, 1.2f, float(i % 13) * 5 - 30};
    direction = glm::normalize(target - from);
}

class StaticLayerWorld {
public:
    StaticLayerWorld() : world_(kStep) {
        for (int i = 0; i < kGrid * kGrid; ++i) {
            auto pillar = world_.Create("Pillar");
            pillar->transform().SetPosition(PillarAt(i));
            pillar->AddComponent<BoxCollider>()->size = kPillar;
        }
        for (int i = 0; i < kMovers; ++i) {
            auto mover = world_.Create("Mover");
            mover->transform().SetPosition(MoverAt(i));
            mover->AddComponent<BoxCollider>()->size = {0.8f, 0.8f, 0.8f};
            auto body = mover->AddComponent<Rigidbody>();
            body->useGravity = false;
            body->SetVelocity(MoverVelocity(i));
        }
        Physics::Raycast({0, 100, 0}, {0, -1, 0});  // everything is in the world before timing
    }
    void Step() { world_.Frame(kStep); }
    int Rays() {
        int hits = 0;
        for (int i = 0; i < kRays; ++i) {
            Vector3 from, direction;
            RayOf(i, from, direction);
            hits += Physics::Raycast(from, direction, kRayLength).has_value();
        }
        return hits;
    }

private:
    TestWorld world_;
};

class StaticRawWorld : public RawBullet {
public:
    StaticRawWorld() : pillarShape_(ToBtHalf(kPillar)), moverShape_(btVector3(0.4f, 0.4f, 0.4f)) {
        // As the layer sets it up: static things are updated in the broadphase only when
        // they move, and rest as static bodies do.
        world_.setForceUpdateAllAabbs(false);
        for (int i = 0; i < kGrid * kGrid; ++i) {
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(&pillarShape_);
            const Vector3 p = PillarAt(i);
            o->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            o->setFriction(kFriction);
            o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            o->forceActivationState(ISLAND_SLEEPING);
            world_.addCollisionObject(
                o.get(), btBroadphaseProxy::StaticFilter,
                btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            statics_.push_back(std::move(o));
        }
        for (int i = 0; i < kMovers; ++i) {
            const Vector3 p = MoverAt(i);
            btRigidBody::btRigidBodyConstructionInfo info = MovingBody(nullptr, moverShape_);
            info.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
            auto body = std::make_unique<btRigidBody>(info);
            body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            world_.addRigidBody(body.get());
            body->setGravity(btVector3(0, 0, 0));
            const Vector3 v = MoverVelocity(i);
            body->setLinearVelocity(btVector3(v.x, v.y, v.z));
            movers_.push_back(std::move(body));
        }
    }
    ~StaticRawWorld() {
        for (auto& b : movers_)
            world_.removeRigidBody(b.get());
        for (auto& o : statics_)
            world_.removeCollisionObject(o.get());
    }
    int Rays() {
        int hits = 0;
        for (int i = 0; i < kRays; ++i) {
            Vector3 from, direction;
            RayOf(i, from, direction);
            const btVector3 a(from.x, from.y, from.z);
            const Vector3 end = from + direction * kRayLength;
            const btVector3 b(end.x, end.y, end.z);
            btCollisionWorld::ClosestRayResultCallback callback(a, b);
            world_.rayTest(a, b, callback);
            hits += callback.hasHit();
        }
        return hits;
    }

private:
    static btVector3 ToBtHalf(const Vector3& size) {
        return btVector3(size.x * 0.5f, size.y * 0.5f, size.z * 0.5f);
    }

    btBoxShape pillarShape_;
    btBoxShape moverShape_;
    std::vector<std::unique_ptr<btCollisionObject>> statics_;
    std::vector<std::unique_ptr<btRigidBody>> movers_;
};

void BM_StaticWorldStep(benchmark::State& state) {
    double layer = 0, raw = 0;
    for (auto _ : state) {
        StaticLayerWorld ours;
        StaticRawWorld bullet;
        for (int s = 0; s < kSteps; ++s)
            bench::InTurns(
                s, [&] { ours.Step(); }, layer, [&] { bullet.Step(); }, raw);
    }
    const double steps = double(state.iterations()) * kSteps;
    state.counters["layer_us"] = benchmark::Counter(layer * 1e6 / steps);
    state.counters["raw_us"] = benchmark::Counter(raw * 1e6 / steps);
    state.counters["layer_over_raw"] = layer / raw;  // target: at most 1.2
}
BENCHMARK(BM_StaticWorldStep)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StaticWorldRays(benchmark::State& state) {
    StaticLayerWorld ours;
    StaticRawWorld bullet;
    double layer = 0, raw = 0;
    int hitsOurs = 0, hitsRaw = 0;
    long round = 0;
    for (auto _ : state) {
        // A step between rounds, as frames have, so that the movers are somewhere new.
        ours.Step();
        bullet.Step();
        bench::InTurns(
            round++, [&] { hitsOurs = ours.Rays(); }, layer, [&] { hitsRaw = bullet.Rays(); }, raw);
    }
    const double n = double(state.iterations());
    state.counters["layer_ms"] = benchmark::Counter(layer * 1e3 / n);
    state.counters["raw_ms"] = benchmark::Counter(raw * 1e3 / n);
    state.counters["hits"] = benchmark::Counter(hitsOurs);
    state.counters["raw_hits"] = benchmark::Counter(hitsRaw);
    state.counters["layer_over_raw"] = layer / raw;  // target: at most 2
}
BENCHMARK(BM_StaticWorldRays)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
