#pragma once
// Drives a car: its Rigidbody is the chassis of a Bullet ray-cast vehicle, each wheel
// object a wheel with its own suspension. The axes "Horizontal" and "Vertical" steer and
// drive it, and so do the on-screen hold controls (throttle, brake, left, right), which
// add to the axes. Holding back brakes while the car rolls forward and reverses once it
// has stopped. The wheels hang so that a car resting on level ground shows them where
// their objects are; after every physics step the wheel objects are put where the
// simulated wheels are, turned by steering and rolling.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Fresh.h"

namespace engine {

struct VehicleState;

class VehicleController : public Behaviour {
public:
    enum class SpeedUnit { Metric, Imperial };
    enum class DriveWheels { Front, Rear, All };

    // The wheel objects, 4 or 6, anywhere below the car, read when the car comes into the
    // world. The front axle (the wheels ahead of the middle of the wheelbase) steers.
    // Without wheels the car does not drive (the log says so once).
    std::vector<Ref<Transform>> wheels;
    DriveWheels drive = DriveWheels::Rear;
    float motorForce = 5000;            // newtons at full throttle, shared by the driven wheels
    float reverseForce = 2500;          // newtons backwards
    float brakeForce = 12000;           // newtons, shared by all wheels
    float coastingDrag = 0.1f;          // slowing with no pedal held, as a share of the weight
    float maxSteerAngle = 30;           // degrees
    float steerSpeed = 120;             // degrees per second the front wheels turn
    float wheelRadius = 0;              // metres; 0: from the wheel object's mesh
    float suspensionRestLength = 0.2f;  // metres
    float suspensionStiffness = 20;     // per unit of mass
    float suspensionCompression = 4.4f;
    float suspensionDamping = 2.3f;
    float frictionSlip = 1.5f;   // grip of the tyres: how hard they can push before sliding
    float rearGrip = 1;          // the rear wheels' share of frictionSlip: below 1 the tail slides
                                 // out first (read as the car comes into the world)
    float rollInfluence = 0.1f;  // how much side forces roll the body (0: not at all)
    SpeedUnit speedUnit = SpeedUnit::Metric;
    bool useInput = true;  // whether the axes drive it (hold controls always do)

    ~VehicleController() override;

    // The body's speed per hour: m/s × 3.6 with the metric setting (km/h), × 2.236936
    // with the imperial one (mph).
    float speedPerHour() const;

    // What scripts read: "VehicleController.speed" (per hour, in the car's unit).
    static void DescribeProbes(ProbeList<VehicleController>& probes) {
        probes.Field("speed", &VehicleController::speedPerHour);
    }

    // The on-screen hold controls.
    void SetThrottleHeld(bool held) { throttleHeld = held; }
    void SetBrakeHeld(bool held) { brakeHeld = held; }
    void SetLeftHeld(bool held) { leftHeld = held; }
    void SetRightHeld(bool held) { rightHeld = held; }
    bool throttleHeld = false;
    bool brakeHeld = false;
    bool leftHeld = false;
    bool rightHeld = false;

    // What drove the last physics step: -1..1 each.
    float throttle() const { return *throttle_; }
    float steering() const { return *steering_; }
    // The simulated wheels, in the order of `wheels`; none until the car is in the world.
    int wheelCount() const;
    bool WheelOnGround(int index) const;

    void OnActivate() override;
    void OnDeactivate() override;

private:
    friend struct VehicleState;
    VehicleState* state() const { return *state_; }

    Fresh<VehicleState*> state_;  // while active
    Fresh<float> throttle_;
    Fresh<float> steering_;
};

}  // namespace engine
