#pragma once
// A level's countdown: counts down with the physics steps (so a paused game stops it) and
// loses the level when the time is up.
#include "platform/core/Behaviour.h"
#include "platform/core/Probe.h"
#include "platform/ui/Text.h"

class Timer : public engine::Behaviour {
public:
    float time = 0;  // the starting time, seconds
    engine::Ref<engine::Text> timerText;
    engine::Ref<engine::SceneObject> GameOverPanel;
    engine::Ref<engine::SceneObject> HUDPanel;
    float TimeLeft = 0;  // the remaining seconds; others may read and set it

    static void DescribeProbes(engine::ProbeList<Timer>& probes) {
        probes.Field("TimeLeft", &Timer::TimeLeft);
    }

    void Start() override { TimeLeft = time; }
    void FixedUpdate() override;
};
