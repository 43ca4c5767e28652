#include "levels/LevelScoring.h"

#include "platform/core/Log.h"
#include "platform/core/SharedState.h"

LevelScoring::Supplier LevelScoring::supplier_;

namespace {
const engine::SharedState shared([] { LevelScoring::Supply({}); });
}  // namespace

void LevelScoring::DisableDriftScoring(engine::SceneObject& car) {
    if (supplier_.disableDriftScoring) supplier_.disableDriftScoring(car);
}

void LevelScoring::AddRunScore(engine::SceneObject& car) {
    if (supplier_.addRunScore)
        supplier_.addRunScore(car);
    else
        engine::Log("No run score in this build: " + car.name + " drives without one");
}

void LevelScoring::ResetDriftMoney() {
    if (supplier_.resetDriftMoney) supplier_.resetDriftMoney();
}

int LevelScoring::DriftTotal() {
    return supplier_.driftTotal ? supplier_.driftTotal() : 0;
}
