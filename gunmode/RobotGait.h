#pragma once
// A robot's body language, read from its animator every frame: while "idle" is false it
// walks (legs and arms swing, the body bobs), while "idle" is true it stands with its
// weapon arm raised at the player's car, and once "dead" turns true it falls apart: every
// loose part flies off with a push and a spin of its own, falls and comes to rest on the
// ground, the body stops where it stands and its deathBlast (if any) goes off. It falls apart once;
// the robot itself is removed by Robot after its timeDestoroy.
//
// The parts are children of the robot's root, each turning about its own pivot (a leg at
// its hip, an arm at its shoulder, both hanging down along -y when at rest). Poses blend
// over about 1/blendRate seconds of game time; nothing here reads a wall clock.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Fresh.h"
#include "platform/graphics/Animator.h"
#include "platform/physics/Rigidbody.h"

class RobotGait : public engine::Behaviour {
public:
    enum class Pose { Walk, Aim, FallApart };

    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Transform> body;  // bobs while walking
    engine::Ref<engine::Transform> legLeft, legRight, armLeft;
    engine::Ref<engine::Transform> weaponArm;                // raised to the car when standing
    std::vector<engine::Ref<engine::Transform>> looseParts;  // come off at death
    engine::Ref<engine::Rigidbody> rg;                       // stopped at death (optional)
    engine::Ref<engine::SceneObject> deathBlast;             // an explosion template shown at death

    float stride = 28;            // degrees a leg swings either way
    float stepsPerSecond = 1.6f;  // steps of either leg
    float armSwing = 18;          // degrees
    float bob = 0.06f;            // metres the body rises at each step
    float blendRate = 8;          // per second
    float scatterSpeed = 3;       // metres a second a loose part flies off at
    float restHeight = 0.15f;     // a fallen part's height above the root's ground

    // What scripts read: "RobotGait.pose" (0 walk, 1 aim, 2 falling apart).
    static void DescribeProbes(engine::ProbeList<RobotGait>& probes) {
        probes.Field("pose", [](const RobotGait& g) { return static_cast<int>(g.pose()); });
    }

    Pose pose() const { return run_->pose; }
    // Times the robot has fallen apart: 0 or 1.
    int fallCount() const { return run_->falls; }

    void Update() override;

private:
    struct Piece {
        engine::Ref<engine::Transform> part;
        engine::Vector3 position;  // in the world
        engine::Quaternion rotation;
        engine::Vector3 velocity;
        engine::Vector3 spin;  // degrees a second about the part's own axes
        bool resting = false;
    };
    struct Run {
        Pose pose = Pose::Walk;
        float phase = 0;     // of the step, radians
        float legAngle = 0;  // degrees, the left leg; the right one swings opposite
        float armAngle = 0;  // degrees the arms swing
        float aimAngle = 0;  // degrees the weapon arm is raised
        float bodyRest = 0;  // the body's height at rest
        bool restRead = false;
        int falls = 0;
        std::vector<Piece> pieces;
    };

    void Walk(float dt);
    void Aim(float dt);
    void FallApart();
    void Scatter(float dt);
    float Blend(float from, float to, float dt) const;

    engine::Fresh<Run> run_;
};
