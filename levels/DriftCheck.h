#pragma once
// Drift scoring on the player's car. Every physics step it decides whether the car is
// drifting (heading well off the direction of travel, above 30 per hour), counts the
// drift's points with a multiplier that grows as the drift goes on, and after
// `noDriftTime` straight steps ends the drift: the best single drift goes to the "record"
// preference, the points to the level's total, three quarters of the total to the level's
// money and its growth to the player's money. It writes the drift labels the level set-up
// published (BAS_StaticVar). Levels without drift scoring switch it off.
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Probe.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"

class DriftCheck : public engine::Behaviour {
public:
    // The preference that keeps the most points ever scored in one drift.
    static constexpr std::string_view kRecordKey = "record";

    engine::Ref<engine::Rigidbody> rg;           // the car's body: where it is going
    engine::Ref<engine::VehicleController> car;  // its speed per hour
    int plusPoint = 1;                           // points per drifting step, before the bonus
    static int money;        // money this level's drifts have earned (the level's label)
    static int totalPoints;  // points of this level's finished drifts
    int noDriftTime = 40;    // straight steps that end a drift

    // The drift test: d is the direction of travel dotted with the heading, s the speed
    // per hour.
    static bool Drifting(float d, float s) { return d > -0.97f && d < 0.97f && s > 30; }

    // What scripts read: "DriftCheck.totalPoints", "DriftCheck.money", "DriftCheck.points".
    static void DescribeProbes(engine::ProbeList<DriftCheck>& probes) {
        probes.Field("totalPoints", [](const DriftCheck&) { return totalPoints; });
        probes.Field("money", [](const DriftCheck&) { return money; });
        probes.Field("points", &DriftCheck::points);
    }

    void Start() override;
    void FixedUpdate() override;

private:
    void DriftStep();
    void StraightStep();
    void EndDrift();

    // The running drift.
    int points = 0;
    int plusX = 0;               // the multiplier's bonus per step
    int delenie = 500;           // points at which the multiplier steps up next
    int colorChangeStep = 1000;  // points at which the counter changes colour next
    int noDrift = 0;             // straight steps in a row
};
