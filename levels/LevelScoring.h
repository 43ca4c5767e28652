#pragma once
// The level car set-up's way to the levels' drift scoring and run score. The levels code
// supplies the four operations once an engine runs (a new engine starts without them);
// until it does, a level has no drift scoring to switch off, no drift money or total (the
// total reads 0), and a level that asks for a run score gets one log line and no score.
#include <functional>

#include "platform/core/SceneObject.h"

class LevelScoring {
public:
    struct Supplier {
        std::function<void(engine::SceneObject& car)> disableDriftScoring;
        std::function<void(engine::SceneObject& car)> addRunScore;
        std::function<void()> resetDriftMoney;  // the drift money shown in this level
        std::function<int()> driftTotal;        // drift points of this level's finished drifts
    };

    static void Supply(Supplier supplier) { supplier_ = std::move(supplier); }

    static void DisableDriftScoring(engine::SceneObject& car);
    static void AddRunScore(engine::SceneObject& car);
    static void ResetDriftMoney();
    static int DriftTotal();

private:
    static Supplier supplier_;
};
