#include "levels/EnemyCarSpawn.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/core/Probe.h"
#include "platform/core/Random.h"
#include "tests/levels/LevelTestWorld.h"

using namespace level_test;

namespace {

using EnemyCarSpawnTest = LevelTestWorld;

TEST_F(EnemyCarSpawnTest, ThreeToSevenPicksAmongTheCarsBringThemIntoPlay) {
    constexpr int kCars = 10;
    std::set<int> counts;
    std::vector<int> picked(kCars, 0);
    for (uint32_t seed = 0; seed < 300; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::InitState(seed);
        Open(2);
        auto spawn = world.Create("Spawn")->AddComponent<EnemyCarSpawn>();
        for (int k = 0; k < kCars; ++k) {
            spawn->carModels.push_back(Panel("Enemy " + std::to_string(k), false));
        }
        world.Frame();
        const int count = spawn->carCount;
        EXPECT_EQ(engine::ReadProbe(spawn->sceneObject(), "EnemyCarSpawn.carCount"),
                  engine::ProbeValue(double(count)));
        counts.insert(count);
        int active = 0;
        for (int k = 0; k < kCars; ++k)
            if (spawn->carModels[k]->activeSelf()) ++active, ++picked[k];
        EXPECT_GE(active, 1);
        EXPECT_LE(active, count);
    }
    EXPECT_EQ(counts, (std::set<int>{3, 4, 5, 6, 7}));
    for (int k = 0; k < kCars; ++k)
        EXPECT_GT(picked[k], 0) << k;  // every car can be picked
}

TEST_F(EnemyCarSpawnTest, WithOneCarItComesOnce) {
    Open(2);
    auto spawn = world.Create("Spawn")->AddComponent<EnemyCarSpawn>();
    spawn->carModels.push_back(Panel("Enemy", false));
    world.Frame();
    EXPECT_TRUE(spawn->carModels[0]->activeSelf());
    EXPECT_GE(spawn->carCount, 3);
}

}  // namespace
