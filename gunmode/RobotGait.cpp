#include "gunmode/RobotGait.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "gunmode/Explosion.h"
#include "gunmode/WeaponEnemy.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"

namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;
constexpr float kDegrees = 180 / std::numbers::pi_v<float>;

void Swing(const engine::Ref<engine::Transform>& part, float degrees) {
    if (part) part->SetLocalRotation(engine::Euler(degrees, 0, 0));
}

}  // namespace

float RobotGait::Blend(float from, float to, float dt) const {
    return from + (to - from) * std::min(1.0f, dt * blendRate);
}

void RobotGait::Update() {
    Run& run = *run_;
    if (body && !run.restRead) {
        run.bodyRest = body->localPosition().y;
        run.restRead = true;
    }
    const float dt = engine::Time::deltaTime;
    if (run.pose != Pose::FallApart && anim->GetBool("dead")) FallApart();
    if (run.pose == Pose::FallApart) {
        Scatter(dt);
    } else if (anim->GetBool("idle")) {
        Aim(dt);
    } else {
        Walk(dt);
    }
}

void RobotGait::Walk(float dt) {
    Run& run = *run_;
    run.pose = Pose::Walk;
    run.phase = std::fmod(run.phase + dt * stepsPerSecond * std::numbers::pi_v<float>, kTau);
    const float s = std::sin(run.phase);
    run.legAngle = Blend(run.legAngle, stride * s, dt);
    run.armAngle = Blend(run.armAngle, -armSwing * s, dt);
    run.aimAngle = Blend(run.aimAngle, 0, dt);
    Swing(legLeft, run.legAngle);
    Swing(legRight, -run.legAngle);
    Swing(armLeft, run.armAngle);
    Swing(weaponArm, -run.armAngle - run.aimAngle);
    if (body) {
        engine::Vector3 p = body->localPosition();
        p.y = run.bodyRest + bob * std::abs(s);
        body->SetLocalPosition(p);
    }
}

void RobotGait::Aim(float dt) {
    Run& run = *run_;
    run.pose = Pose::Aim;
    // Level: the arm straight ahead; lower or higher by the car's angle from the shoulder.
    float raise = 90;
    if (weaponArm && WeaponEnemy::target) {
        const engine::Vector3 from = weaponArm->position(), to = WeaponEnemy::target->position();
        const float across = std::hypot(to.x - from.x, to.z - from.z);
        raise += std::atan2(to.y - from.y, std::max(across, 0.01f)) * kDegrees;
    }
    run.legAngle = Blend(run.legAngle, 0, dt);
    run.armAngle = Blend(run.armAngle, 0, dt);
    run.aimAngle = Blend(run.aimAngle, raise, dt);
    Swing(legLeft, run.legAngle);
    Swing(legRight, -run.legAngle);
    Swing(armLeft, run.armAngle);
    Swing(weaponArm, -run.aimAngle);
    if (body) {
        engine::Vector3 p = body->localPosition();
        p.y = Blend(p.y, run.bodyRest, dt);
        body->SetLocalPosition(p);
    }
}

void RobotGait::FallApart() {
    Run& run = *run_;
    run.pose = Pose::FallApart;
    ++run.falls;
    if (rg) {
        rg->SetVelocity({0, 0, 0});
        rg->SetAngularVelocity({0, 0, 0});
    }
    if (deathBlast) Explosion::At(deathBlast, transform());
    const engine::Vector3 centre = transform().position();
    int k = 0;
    for (const auto& part : looseParts) {
        if (!part) continue;
        // Away from the robot's middle (or round it, by the golden angle, for a middle part),
        // and up.
        engine::Vector3 out = part->position() - centre;
        out.y = 0;
        if (glm::length(out) < 0.1f) {
            const float a = float(k) * 2.39996f;
            out = {std::cos(a), 0, std::sin(a)};
        }
        out = glm::normalize(out);
        const float lift = scatterSpeed * (0.9f + 0.15f * float(k % 3));
        const engine::Vector3 spin{float((k * 97) % 360) - 180, float((k * 53) % 240) - 120,
                                   float((k * 151) % 300) - 150};
        run.pieces.push_back({part, part->position(), part->rotation(),
                              out * scatterSpeed + engine::Vector3{0, lift, 0}, spin});
        ++k;
    }
}

void RobotGait::Scatter(float dt) {
    const float ground = transform().position().y + restHeight;
    const engine::Vector3 gravity = engine::Physics::gravity();
    // Every part is placed from its own flight each frame, so a part that hangs under
    // another (the head under the body) does not move with it.
    for (Piece& piece : run_->pieces) {
        if (!piece.part) continue;
        if (!piece.resting) {
            piece.velocity += gravity * dt;
            piece.position += piece.velocity * dt;
            piece.rotation = piece.rotation * engine::Euler(piece.spin * dt);
            if (piece.position.y <= ground && piece.velocity.y < 0) {
                piece.position.y = ground;
                piece.resting = true;
            }
        }
        piece.part->SetPositionAndRotation(piece.position, piece.rotation);
    }
}
