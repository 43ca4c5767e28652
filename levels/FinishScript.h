#pragma once
// The finish marker of an Xtreme level. The player's car reaching it (a collider whose
// topmost object carries the "Player" tag) hides the marker, pays the level's reward the first
// time the level is finished, opens the next level in the profile, moves the run on to the
// next level and shows the win panel 3 s later.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Probe.h"
#include "platform/graphics/Renderer.h"
#include "platform/physics/Collider.h"

class FinishScript : public engine::Behaviour {
public:
    // The highest Xtreme level the profile's lvl is raised to.
    static constexpr int kLastOpenLevel = 20;

    engine::Ref<engine::MeshRenderer> mesh;  // the marker
    engine::Ref<engine::Collider> cl;        // its trigger volume
    // The reward per level number, paid once per level.
    std::vector<int> money = {1000,  2000,  4000,  6000,  10000, 15000, 25000, 27571, 31285, 35000,
                              38714, 42428, 46142, 49857, 53571, 57285, 61000, 64714, 70000};

    // What scripts read: "FinishScript.finished" (the marker has fired).
    static void DescribeProbes(engine::ProbeList<FinishScript>& probes) {
        probes.Field("finished", [](const FinishScript& f) { return f.cl && !f.cl->enabled(); });
    }

    FinishScript() { Invokable("Finish", &FinishScript::Finish); }

    void OnTriggerEnter(engine::Collider& other) override;
    // Shows the win panel of the running level.
    void Finish();
};
