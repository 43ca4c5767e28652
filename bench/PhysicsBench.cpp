// 1,000 boxes dropped onto a ground plane for 300 physics steps, through the engine's
// physics layer (bodies, colliders, transforms following the bodies, contact reports) and
// through Bullet alone with the same settings, in the same run; reported as a ratio.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <memory>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/testing/TestWorld.h"

using namespace engine;
using Steady = std::chrono::steady_clock;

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

double Seconds(Steady::time_point a, Steady::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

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
class RawScene {
public:
    RawScene()
        : dispatcher_(&config_),
          world_(&dispatcher_, &broadphase_, &solver_, &config_),
          groundShape_(btVector3(100, 0.5f, 100)),
          boxShape_(btVector3(0.5f, 0.5f, 0.5f)) {
        world_.setGravity(btVector3(0, -9.81f, 0));
        btRigidBody::btRigidBodyConstructionInfo groundInfo(0, nullptr, &groundShape_);
        groundInfo.m_startWorldTransform.setOrigin(btVector3(0, -0.5f, 0));
        groundInfo.m_friction = kFriction;
        ground_ = std::make_unique<btRigidBody>(groundInfo);
        world_.addRigidBody(ground_.get());
        btVector3 inertia;
        boxShape_.calculateLocalInertia(1, inertia);
        for (int i = 0; i < kBoxes; ++i) {
            const Vector3 p = StartOf(i);
            const Quaternion q = TurnOf(i);
            states_.push_back(std::make_unique<btDefaultMotionState>(
                btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z))));
            btRigidBody::btRigidBodyConstructionInfo info(1, states_.back().get(), &boxShape_,
                                                          inertia);
            info.m_friction = kFriction;
            info.m_angularDamping = kAngularDamping;
            info.m_linearSleepingThreshold = kSleep;
            info.m_angularSleepingThreshold = kSleep;
            bodies_.push_back(std::make_unique<btRigidBody>(info));
            world_.addRigidBody(bodies_.back().get());
        }
    }
    ~RawScene() {
        for (auto& b : bodies_)
            world_.removeRigidBody(b.get());
        world_.removeRigidBody(ground_.get());
    }
    void Step() { world_.stepSimulation(kStep, 0); }

private:
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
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
        for (int s = 0; s < kSteps; ++s) {
            const bool oursFirst = s % 2 == 0;
            for (int side = 0; side < 2; ++side) {
                const auto t0 = Steady::now();
                if ((side == 0) == oursFirst) {
                    ours.Step();
                    layer += Seconds(t0, Steady::now());
                } else {
                    bullet.Step();
                    raw += Seconds(t0, Steady::now());
                }
            }
        }
    }
    const double n = double(state.iterations());
    state.counters["layer_ms"] = benchmark::Counter(layer * 1e3 / n);
    state.counters["raw_ms"] = benchmark::Counter(raw * 1e3 / n);
    state.counters["layer_over_raw"] = layer / raw;  // target: at most 1.3
}
BENCHMARK(BM_ThousandBoxesOnAPlane)->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace
