#include "levels/EnemyCarSpawn.h"

#include "platform/core/Random.h"

void EnemyCarSpawn::Start() {
    carCount = engine::Random::Range(3, 8);
    const int models = static_cast<int>(carModels.size());
    for (int pick = 0; pick < carCount; ++pick)
        carModels.at(engine::Random::Range(0, models))->SetActive(true);
}
