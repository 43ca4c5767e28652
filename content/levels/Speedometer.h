#pragma once
// The level's speedometer: a label that shows the speed of the player's car (the car tagged
// "Player") in whole km/h each frame, "0 km/h" while there is no car yet.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Probe.h"
#include "platform/ui/Text.h"

namespace content {

class Speedometer : public engine::Behaviour {
public:
    engine::Ref<engine::Text> label;
    std::string unit = "km/h";  // after the number

    int kmh() const { return kmh_; }
    void LateUpdate() override;

    // What scripts read: "Speedometer.kmh", the number the label shows.
    static void DescribeProbes(engine::ProbeList<Speedometer>& probes) {
        probes.Field("kmh", &Speedometer::kmh);
    }

private:
    int kmh_ = 0;
};

}  // namespace content
