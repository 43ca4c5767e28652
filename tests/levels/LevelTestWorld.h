#pragma once
// Scenes 0 .. 9 that a test fills as it likes (each build calls `build` with its index), a
// preference store of its own, the player's car (a collider tagged "Player" on the car's
// own object) and the level's panels.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "platform/core/Objects.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Prefs.h"
#include "platform/testing/TestWorld.h"
#include "tests/platform/storage/StorageTestFolder.h"

namespace level_test {

using engine::Ref;
using engine::SceneObject;

inline constexpr int kScenes = 10;

class LevelTestWorld : public ::testing::Test {
public:
    StorageTestFolder folder;  // first: it outlives the engine
    engine::TestWorld world;
    std::function<void(int buildIndex)> build = [](int) {};

    LevelTestWorld() {
        engine::DataFolder::SetPath(folder.path());
        engine::Prefs::Open(folder.path());
        for (int k = 0; k < kScenes; ++k)
            engine::SceneManager::Register(k, "Scene " + std::to_string(k),
                                           [this, k](engine::Scene&) { build(k); });
    }
    ~LevelTestWorld() override {
        engine::Prefs::Close();
        engine::DataFolder::ClearPath();
    }

    void Open(int buildIndex) { world.engine().LoadSceneNow(buildIndex); }
    int scene() const { return engine::SceneManager::GetActiveScene().buildIndex; }

    // The "levels" preference; none when absent.
    static std::optional<int> Levels() {
        if (!engine::Prefs::HasKey("levels")) return std::nullopt;
        return engine::Prefs::GetInt("levels");
    }
    static void SetLevels(std::optional<int> levels) {
        if (levels)
            engine::Prefs::SetInt("levels", *levels);
        else
            engine::Prefs::DeleteKey("levels");
    }

    // A part of a car that trigger volumes report: a collider on an object with the tag.
    Ref<engine::Collider> Part(const std::string& name, const std::string& tag) {
        auto object = world.Create(name);
        object->tag = tag;
        return object->AddComponent<engine::BoxCollider>();
    }
    Ref<engine::Collider> Player() { return Part("Car", "Player"); }

    Ref<SceneObject> Panel(const std::string& name, bool active) {
        auto panel = world.Create(name);
        panel->SetActive(active);
        return panel;
    }

    void Enter(engine::Behaviour& trigger, const Ref<engine::Collider>& part) {
        world.EnterTrigger(trigger, *part);
    }
};

}  // namespace level_test
