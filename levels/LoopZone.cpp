#include "levels/LoopZone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/math/Vector.h"
#include "platform/physics/Collider.h"
#include "platform/vehicle/VehicleController.h"

using engine::Vector3;

namespace {

// The curve in units of the full bend's radius: a straight start, the bend growing evenly to
// its full, the full bend, the bend easing off and a straight end, turning once round in all.
constexpr float kStraight = 0.6f;
constexpr float kEase = 1.6f;
constexpr float kFull = 2 * std::numbers::pi_v<float> - kEase;  // the two eases turn kEase together
constexpr float kTotal = 2 * kStraight + 2 * kEase + kFull;
constexpr int kSteps = 400;
constexpr float kGravity = 9.81f;
constexpr float kReach = 1.5f;  // metres off the road within which a car is carried

float BendAt(float s) {
    const float ease = std::clamp((s - kStraight) / kEase, 0.f, 1.f);
    const float easeOut = std::clamp((kTotal - kStraight - s) / kEase, 0.f, 1.f);
    return std::min(ease, easeOut);
}

struct Made {
    std::vector<LoopZone::Point> curve;
    float length = 0;
    float curveLength = 0;
};

Made Make() {
    const float ds = kTotal / kSteps;
    std::vector<LoopZone::Point> curve;
    float angle = 0, y = 0, z = 0;
    for (int i = 0; i <= kSteps; ++i) {
        const float s = float(i) * ds;
        curve.push_back({.middle = {LoopZone::kShift * s / kTotal, y, z},
                         .normal = {0, std::cos(angle), -std::sin(angle)},
                         .forward = {0, std::sin(angle), std::cos(angle)},
                         .bend = BendAt(s),
                         .along = s});
        // The midpoint rule: the angle halfway through the step sets its direction.
        const float mid = angle + 0.5f * ds * BendAt(s);
        y += ds * std::sin(mid);
        z += ds * std::cos(mid);
        angle += ds * 0.5f * (BendAt(s) + BendAt(s + ds));
    }
    float top = 0;
    for (const LoopZone::Point& p : curve)
        top = std::max(top, p.middle.y);
    Made made;
    for (LoopZone::Point& p : curve) {
        p.middle.y /= top;
        p.middle.z /= top;
        p.bend *= top;
        p.along /= top;
    }
    made.length = curve.back().middle.z;
    made.curveLength = kTotal / top;
    made.curve = std::move(curve);
    return made;
}

const Made& Shape() {
    static const Made made = Make();
    return made;
}

}  // namespace

const std::vector<LoopZone::Point>& LoopZone::Curve() {
    return Shape().curve;
}

float LoopZone::Length() {
    return Shape().length;
}

float LoopZone::CurveLength() {
    return Shape().curveLength;
}

float LoopZone::Heading(float width, float height) {
    return std::atan(kShift * width / (CurveLength() * height));
}

void LoopZone::OnTriggerEnter(engine::Collider& other) {
    engine::Ref<engine::Rigidbody> car = other.attachedRigidbody();
    if (!car || !car->GetComponent<engine::VehicleController>()) return;
    inside_->push_back(car);
}

void LoopZone::OnTriggerExit(engine::Collider& other) {
    engine::Ref<engine::Rigidbody> car = other.attachedRigidbody();
    auto& inside = *inside_;
    // One entry per collider of the car that came in: the car is out when the last is.
    auto it = std::find(inside.begin(), inside.end(), car);
    if (it != inside.end()) inside.erase(it);
}

std::vector<engine::Ref<engine::Rigidbody>> LoopZone::cars() const {
    std::vector<engine::Ref<engine::Rigidbody>> cars;
    for (const auto& car : *inside_)
        if (car && std::find(cars.begin(), cars.end(), car) == cars.end()) cars.push_back(car);
    return cars;
}

void LoopZone::FixedUpdate() {
    std::erase_if(*inside_, [](const engine::Ref<engine::Rigidbody>& car) { return !car; });
    for (const engine::Ref<engine::Rigidbody>& car : cars())
        Carry(*car);
}

void LoopZone::Carry(engine::Rigidbody& car) const {
    // A car off its wheels is in the air: the loop does not carry it.
    auto vehicle = car.GetComponent<engine::VehicleController>();
    int touching = 0;
    for (int i = 0; vehicle && i < vehicle->wheelCount(); ++i)
        touching += vehicle->WheelOnGround(i);
    if (touching < 2) return;
    const engine::Transform& frame = transform();
    const engine::Quaternion turn = frame.rotation();
    const engine::Quaternion back = glm::inverse(turn);
    const Vector3 p = back * (car.worldCenterOfMass() - frame.position());
    const Vector3 scale{width, height, height};
    // The road's point nearest the car.
    const std::vector<Point>& curve = Curve();
    const Point* nearest = nullptr;
    float best = 1e30f;
    for (const Point& point : curve) {
        const Vector3 d = point.middle * scale - p;
        const float distance = glm::dot(d, d);
        if (distance < best) best = distance, nearest = &point;
    }
    if (!nearest) return;
    const float above = glm::dot(p - nearest->middle * scale, nearest->normal);
    if (above < 0 || above > kReach) return;
    // The bend the car's centre takes, a little tighter than the road's.
    const float bend = nearest->bend / height;
    const float own = bend / std::max(1 - bend * above, 0.1f);
    const Vector3 v = back * car.velocity();
    const float along = glm::dot(v, nearest->forward);
    const Vector3 gravity = back * Vector3{0, -kGravity, 0};
    // What the road would push with to keep the car on the bend, and the zone's share of it:
    // all but kLoad where the loop bends fully, less where its bend eases in and out, so that
    // the wheels on the easing road turn the car into the bend.
    const float road = own * along * along - glm::dot(gravity, nearest->normal);
    const float share = std::min(nearest->bend / Curve()[Curve().size() / 2].bend, 1.f);
    const float push = std::max(share * (road - kLoad), -kHold);
    car.AddForce(turn * nearest->normal * push, engine::ForceMode::Acceleration);
}
