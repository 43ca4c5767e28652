#include "garage/LevelScoring.h"

#include "platform/core/Log.h"

void LevelScoring::DisableDriftScoring(engine::SceneObject& car) const {
    if (supplier_.disableDriftScoring) supplier_.disableDriftScoring(car);
}

void LevelScoring::AddRunScore(engine::SceneObject& car) const {
    if (supplier_.addRunScore)
        supplier_.addRunScore(car);
    else
        engine::Log("No run score in this build: " + car.name + " drives without one");
}

void LevelScoring::ResetDriftMoney() const {
    if (supplier_.resetDriftMoney) supplier_.resetDriftMoney();
}

int LevelScoring::DriftTotal() const {
    return supplier_.driftTotal ? supplier_.driftTotal() : 0;
}
