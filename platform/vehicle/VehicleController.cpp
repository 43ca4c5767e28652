#include "platform/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/graphics/MeshFilter.h"
#include "platform/input/Input.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

namespace {

constexpr float kDefaultWheelRadius = 0.35f;
constexpr float kMetresPerSecondToKmh = 3.6f;
constexpr float kMetresPerSecondToMph = 2.236936f;
constexpr float kStoppedSpeed = 1.0f;  // m/s along the car below which back means reverse

// The wheel rays see every solid collider but the car's own.
class WheelRays : public btVehicleRaycaster {
public:
    WheelRays(PhysicsWorld& world, const BodyState& car) : world_(world), car_(car) {}
    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override {
        PhysicsWorld::RayResult hit;
        if (!world_.CastRay(from, to, Physics::kEverything, false, &car_, hit)) return nullptr;
        result.m_hitPointInWorld = hit.point;
        result.m_hitNormalInWorld = hit.normal;
        result.m_distFraction = hit.fraction;
        return const_cast<btCollisionObject*>(hit.object);
    }

private:
    PhysicsWorld& world_;
    const BodyState& car_;
};

// The radius of a wheel from the mesh it shows: half the larger of its height and length.
float RadiusOf(const Transform& wheel) {
    auto filter = wheel.sceneObject().GetComponentInChildren<MeshFilter>(true);
    if (!filter || !filter->sharedMesh || filter->sharedMesh->vertexCount() == 0)
        return kDefaultWheelRadius;
    const Vector3 extents =
        filter->sharedMesh->bounds().extents * glm::abs(filter->transform().lossyScale());
    const float r = std::max(extents.y, extents.z);
    return r > 1e-3f ? r : kDefaultWheelRadius;
}

// Each wheel's share of the car's weight at rest on level ground: the shares that hold the
// car up with its centre of mass where it is, as even as they can be (even when the wheels
// stand in one line).
std::vector<float> WeightShares(const std::vector<Vector3>& places, const Vector3& center) {
    std::vector<float> shares(places.size(), 1.0f / float(places.size()));
    // The smallest shares s with sum s = 1, sum s x = x and sum s z = z of the centre:
    // s = A^T (A A^T)^-1 (1, x, z), the rows of A being 1, x and z of each wheel.
    glm::dmat3 m(0.0);
    for (const Vector3& p : places) {
        const glm::dvec3 row(1, p.x, p.z);
        m += glm::outerProduct(row, row);
    }
    const double size = m[0][0] + m[1][1] + m[2][2];
    if (std::abs(glm::determinant(m)) <= 1e-9 * size * size * size) return shares;
    const glm::dvec3 y = glm::inverse(m) * glm::dvec3(1, center.x, center.z);
    for (size_t i = 0; i < places.size(); ++i)
        shares[i] = float(y.x + y.y * places[i].x + y.z * places[i].z);
    return shares;
}

}  // namespace

// The car in the world: a Bullet vehicle on the car's body, made once the body is there.
struct VehicleState final : PhysicsAttachment {
    VehicleController* owner = nullptr;
    PhysicsWorld* world = nullptr;
    BodyState* chassis = nullptr;
    std::unique_ptr<WheelRays> rays;
    std::unique_ptr<btRaycastVehicle> vehicle;
    std::vector<Ref<Transform>> wheels;  // the objects the simulated wheels move
    std::vector<Quaternion> restTurn;    // each wheel object's rotation in the car's space
    std::vector<bool> front, driven;
    // Each wheel object's place when the car came into the world, in the car object's
    // unscaled space, and the centre of mass the wheels were last hung for.
    std::vector<Vector3> places;
    btVector3 hungFrom{0, 0, 0};
    float steerAngle = 0;  // degrees, eased towards the wanted one
    bool toldNoWheels = false;

    void PreStep(PhysicsWorld& w, float dt) override {
        VehicleController& car = *owner;
        Ref<Rigidbody> body = car.GetComponent<Rigidbody>();
        BodyState* wanted = body ? PhysicsWorld::StateOf(*body) : nullptr;
        if (vehicle && wanted != chassis) Release(w);
        if (!vehicle) {
            if (!wanted || !wanted->inWorld) return;
            Build(w, *wanted);
            if (!vehicle) return;
        }
        if (chassis->centerOfMass != hungFrom) Hang();
        // Rebuilding its shape puts the body back to sleeping normally; a car never sleeps.
        chassis->body->forceActivationState(DISABLE_DEACTIVATION);
        Drive(dt);
        // Bullet runs a vehicle after the step's integration, which leaves the body's
        // velocity with the springs' push for the next step in it (a car at rest would
        // read as rising). Run just before the step instead: the same order of work, and
        // the velocity read after the step is the car's.
        vehicle->updateVehicle(dt);
    }

    void Build(PhysicsWorld& w, BodyState& body) {
        VehicleController& car = *owner;
        wheels = car.wheels;
        std::erase_if(wheels, [](const Ref<Transform>& t) { return !t; });
        if (wheels.empty()) {
            if (!toldNoWheels)
                Log(car.sceneObject().name +
                    ": a vehicle controller without wheels does not drive");
            toldNoWheels = true;
            return;
        }
        chassis = &body;
        rays = std::make_unique<WheelRays>(w, body);
        btRaycastVehicle::btVehicleTuning tuning;
        tuning.m_suspensionStiffness = car.suspensionStiffness;
        tuning.m_suspensionCompression = car.suspensionCompression;
        tuning.m_suspensionDamping = car.suspensionDamping;
        tuning.m_frictionSlip = car.frictionSlip;
        tuning.m_maxSuspensionTravelCm = car.suspensionRestLength * 100;
        const float mass = std::max(car.GetComponent<Rigidbody>()->mass, 1e-3f);
        tuning.m_maxSuspensionForce = mass * 9.81f * 4;  // each wheel may carry four times the car
        vehicle = std::make_unique<btRaycastVehicle>(tuning, body.body.get(), rays.get());
        vehicle->setCoordinateSystem(0, 1, 2);  // x right, y up, z forward

        const Transform& frame = car.transform();
        const Quaternion carTurn = frame.rotation();
        places.clear();
        float minZ = 1e30f, maxZ = -1e30f;
        for (const Ref<Transform>& t : wheels) {
            const Vector3 p = glm::inverse(carTurn) * (t->position() - frame.position());
            places.push_back(p);
            minZ = std::min(minZ, p.z);
            maxZ = std::max(maxZ, p.z);
        }
        const float middle = (minZ + maxZ) * 0.5f;
        front.clear();
        driven.clear();
        restTurn.clear();
        for (size_t i = 0; i < wheels.size(); ++i) {
            const bool isFront = places[i].z > middle + 1e-3f;
            front.push_back(isFront);
            driven.push_back(false);
            restTurn.push_back(glm::inverse(carTurn) * wheels[i]->rotation());
            const float radius = car.wheelRadius > 0 ? car.wheelRadius : RadiusOf(*wheels[i]);
            btWheelInfo& wheel =
                vehicle->addWheel(ToBt(places[i]), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                  car.suspensionRestLength, radius, tuning, isFront);
            wheel.m_rollInfluence = car.rollInfluence;
            if (!isFront) wheel.m_frictionSlip = car.frictionSlip * car.rearGrip;
        }
        Hang();
        steerAngle = 0;
        w.Use(body, *this);
    }

    // Hangs the wheels so that with the car resting on level ground, each spring carrying its
    // share of the weight, every wheel is where its object was put. Bullet hangs them in the
    // body's frame, which is its centre of mass: they are hung again when that moves.
    void Hang() {
        hungFrom = chassis->centerOfMass;
        const std::vector<float> shares = WeightShares(places, ToVec(hungFrom));
        for (int i = 0; i < vehicle->getNumWheels(); ++i) {
            btWheelInfo& wheel = vehicle->getWheelInfo(i);
            const float rest = wheel.m_suspensionRestLength1;
            // Bullet's spring pushes stiffness x compression x the car's mass.
            const float sag =
                std::clamp(shares[i] * 9.81f / std::max(wheel.m_suspensionStiffness, 1e-3f), 0.0f,
                           0.9f * rest);
            wheel.m_chassisConnectionPointCS =
                ToBt(places[i] + Vector3(0, rest - sag, 0)) - hungFrom;
        }
    }

    void Drive(float dt) {
        VehicleController& car = *owner;
        float vertical = (car.throttleHeld ? 1.0f : 0.0f) - (car.brakeHeld ? 1.0f : 0.0f);
        float horizontal = (car.rightHeld ? 1.0f : 0.0f) - (car.leftHeld ? 1.0f : 0.0f);
        if (car.useInput) {
            vertical += Input::GetAxis("Vertical");
            horizontal += Input::GetAxis("Horizontal");
        }
        vertical = std::clamp(vertical, -1.0f, 1.0f);
        horizontal = std::clamp(horizontal, -1.0f, 1.0f);
        car.throttle_ = vertical;
        car.steering_ = horizontal;

        const btRigidBody& body = *chassis->body;
        const btVector3 forward = body.getWorldTransform().getBasis().getColumn(2);
        const float along = body.getLinearVelocity().dot(forward);
        const float n = float(wheels.size());
        // Which wheels the motor turns may change between steps.
        int drivenCount = 0;
        for (size_t i = 0; i < wheels.size(); ++i) {
            driven[i] = car.drive == VehicleController::DriveWheels::All ||
                        (car.drive == VehicleController::DriveWheels::Front) == front[i];
            drivenCount += driven[i];
        }
        const float weight = body.getInvMass() > 0 ? 9.81f / body.getInvMass() : 0;

        float engine = 0, brake = 0;
        if (vertical > 0) {
            if (along < -kStoppedSpeed)
                brake = car.brakeForce * vertical;
            else
                engine = car.motorForce * vertical;
        } else if (vertical < 0) {
            if (along > kStoppedSpeed)
                brake = car.brakeForce * -vertical;
            else
                engine = car.reverseForce * vertical;
        } else {
            brake = car.coastingDrag * weight;
        }
        const float wantedSteer = horizontal * car.maxSteerAngle;
        const float turn = car.steerSpeed * dt;
        steerAngle += std::clamp(wantedSteer - steerAngle, -turn, turn);

        for (int i = 0; i < int(wheels.size()); ++i) {
            vehicle->applyEngineForce(driven[i] && drivenCount ? engine / drivenCount : 0, i);
            // Bullet's brake is the most impulse a wheel's rolling friction gives in a step.
            vehicle->setBrake(brake / n * dt, i);
            vehicle->setSteeringValue(front[i] ? steerAngle * kDeg2Rad : 0, i);
        }
    }

    void PostStep(PhysicsWorld&, float) override {
        if (!vehicle) return;
        for (int i = 0; i < vehicle->getNumWheels(); ++i) {
            if (!wheels[i]) continue;
            // Brought up to the step's end; that forgets whether the wheel touches.
            btWheelInfo& info = vehicle->getWheelInfo(i);
            const bool touching = info.m_raycastInfo.m_isInContact;
            vehicle->updateWheelTransform(i, false);
            info.m_raycastInfo.m_isInContact = touching;
            const btTransform& t = vehicle->getWheelInfo(i).m_worldTransform;
            wheels[i]->SetPositionAndRotation(ToVec(t.getOrigin()),
                                              ToQuat(t.getRotation()) * restTurn[i]);
        }
    }

    void Release(PhysicsWorld& w) override {
        if (!vehicle) return;
        vehicle.reset();
        rays.reset();
        if (chassis) w.StopUsing(*chassis, *this);
        chassis = nullptr;
    }
};

VehicleController::~VehicleController() = default;

void VehicleController::OnActivate() {
    if (state()) return;
    auto* s = new VehicleState;
    s->owner = this;
    s->world = &PhysicsWorld::Current();
    s->world->Attach(*s);
    state_ = s;
}

void VehicleController::OnDeactivate() {
    VehicleState* s = state();
    if (!s) return;
    state_ = nullptr;
    s->Release(*s->world);
    s->world->Detach(*s);
    delete s;
}

float VehicleController::speedPerHour() const {
    Ref<Rigidbody> body = GetComponent<Rigidbody>();
    if (!body) return 0;
    const float metresPerSecond = glm::length(body->velocity());
    return metresPerSecond *
           (speedUnit == SpeedUnit::Metric ? kMetresPerSecondToKmh : kMetresPerSecondToMph);
}

int VehicleController::wheelCount() const {
    return state() && state()->vehicle ? state()->vehicle->getNumWheels() : 0;
}

bool VehicleController::WheelOnGround(int index) const {
    if (index < 0 || index >= wheelCount()) return false;
    return state()->vehicle->getWheelInfo(index).m_raycastInfo.m_isInContact;
}

}  // namespace engine
