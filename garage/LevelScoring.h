#pragma once
// The level car set-up's way to the levels' drift scoring and run score. The levels code
// supplies the four operations to the current engine's service once at start-up; until it
// does, a level has no drift scoring to switch off, no drift money or total (the total
// reads 0), and a level that asks for a run score gets one log line and no score.
#include <functional>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

class LevelScoring {
public:
    struct Supplier {
        std::function<void(engine::SceneObject& car)> disableDriftScoring;
        std::function<void(engine::SceneObject& car)> addRunScore;
        std::function<void()> resetDriftMoney;  // the drift money shown in this level
        std::function<int()> driftTotal;        // drift points of this level's finished drifts
    };

    explicit LevelScoring(engine::Engine&) {}

    // The current engine's service.
    static LevelScoring& Current() { return engine::Engine::current().Service<LevelScoring>(); }

    void Supply(Supplier supplier) { supplier_ = std::move(supplier); }

    void DisableDriftScoring(engine::SceneObject& car) const;
    void AddRunScore(engine::SceneObject& car) const;
    void ResetDriftMoney() const;
    int DriftTotal() const;

private:
    Supplier supplier_;
};
