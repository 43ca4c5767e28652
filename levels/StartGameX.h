#pragma once
// The level host's set-up of an Xtreme level, when the player came in from an Xtreme chooser:
// publishes the win panel and the start button, runs the game, places the chosen level at the
// world origin and lets the start button launch the level's catapult.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Probe.h"
#include "platform/math/Vector.h"
#include "platform/ui/Button.h"

class StartGameX : public engine::Behaviour {
public:
    engine::Ref<engine::Button> butStart;                // launches the catapult
    engine::Ref<engine::SceneObject> PanelWin;           // the win panel
    std::vector<engine::Ref<engine::SceneObject>> lvls;  // level templates, by level number
    engine::Vector3 posSpawn{0, 0, 0};                   // kept for the scene; unused

    // What scripts read: "StartGameX.lvl" (the level being played, StaticVar::lvl).
    static void DescribeProbes(engine::ProbeList<StartGameX>& probes);

    void Start() override;
};
