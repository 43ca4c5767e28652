#pragma once
// A random set of enemy cars: three to seven picks among the level's inactive cars, each
// pick bringing its car into play (a car picked twice comes once).
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Probe.h"

class EnemyCarSpawn : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::SceneObject>> carModels;  // inactive cars to choose from
    int carCount = 0;                                         // picks made

    static void DescribeProbes(engine::ProbeList<EnemyCarSpawn>& probes) {
        probes.Field("carCount", &EnemyCarSpawn::carCount);
    }

    void Start() override;
};
