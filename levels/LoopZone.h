#pragma once
// A vertical loop of road and the zone over it that carries a car round. The loop's road is a
// band across its width (along x) swept along a curve in the y-z plane: from its base at the
// origin along +z, up with its bend growing gradually (a clothoid-like lead-in), once round,
// and down again with its bend easing off (the lead-out), the band's middle moving evenly
// sideways as it goes, so the road comes down kShift widths to the right (+x) of where it went
// up. The band stands on lines across it, so a car driving straight along it climbs as a screw
// does: one entering at Heading() to the loop's +z comes out at its far end at the same angle.
//
// A car's springs carry a load of about one g; a loop taken at the speed that gets round it
// asks several times that of them at its bottom and less than nothing at its top. While a car
// is inside the zone, the zone pushes it along the road's normal by what the road would have
// to push beyond kLoad (v² / r-like: the faster it goes and the tighter the bend, the more), so
// the car's springs and tyres bear about their own load everywhere on the loop. It never pulls
// a car onto the road by more than kHold: one too slow to get round still falls off at the top
// or rolls back. Only the cars inside are pushed, and a car's own settings are never touched.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Fresh.h"
#include "platform/physics/Rigidbody.h"

class LoopZone : public engine::Behaviour {
public:
    static constexpr float kShift = 1.5f;     // widths across from where the road goes up
    static constexpr float kLoad = 9.81f;     // m/s²: what the road bears of a car in the loop
    static constexpr float kHold = 4.0f;      // m/s²: the most the zone presses a car on the road
    static constexpr float kRail = 0.15f;     // the side rails' height, of the loop's height
    static constexpr float kRailRise = 0.3f;  // how far along the road they rise to it, likewise

    // One point of the road's middle for a loop a unit wide and high: where it is, the
    // road's normal (towards the middle of the loop) and its forward direction, both in the
    // y-z plane, its bend (1 / radius) and how far along the curve it lies.
    struct Point {
        engine::Vector3 middle;
        engine::Vector3 normal;
        engine::Vector3 forward;
        float bend = 0;
        float along = 0;
    };
    // The road's middle from its base to its far end, in even steps along the curve.
    static const std::vector<Point>& Curve();
    // How long the loop is (its base to its far end, along z) and how long its curve is, for
    // a unit high loop.
    static float Length();
    static float CurveLength();
    // The angle (radians) to the loop's +z at which a car enters a loop of this width and
    // height so that it comes out where the road comes down; its heading in a track that runs
    // along +z is minus this.
    static float Heading(float width, float height);

    float width = 8;    // metres across the road
    float height = 16;  // metres from the base to the top of the road

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void FixedUpdate() override;

    // The cars inside now, each once.
    std::vector<engine::Ref<engine::Rigidbody>> cars() const;

private:
    void Carry(engine::Rigidbody& car) const;

    // A car's body once for each of its colliders inside.
    engine::Fresh<std::vector<engine::Ref<engine::Rigidbody>>> inside_;
};
