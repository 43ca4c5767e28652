#pragma once
// The game's own scenes in a test engine with a fresh data folder: load the garage or the
// level host, find objects by path from a root ("Canvas/Garage/Next"), press buttons as a
// player would. The daily reward asks a port where nothing answers unless a test serves
// the date itself.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <string_view>

#include "content/BuildIndex.h"
#include "content/Scenes.h"
#include "garage/SelectCar.h"
#include "platform/core/Scene.h"
#include "platform/core/ScenePath.h"
#include "platform/ui/Button.h"
#include "platform/ui/HoldButton.h"
#include "profile/SaveManager.h"
#include "showroom/DataAsset.h"
#include "tests/profile/ProfileTestWorld.h"

class SceneTestGame : public ProfileTestWorld {
public:
    explicit SceneTestGame(const char* timeServer = "http://127.0.0.1:1/") {
        setenv("CRUMPLE_TIME_SERVER", timeServer, 1);
        content::RegisterScenes();
    }
    ~SceneTestGame() { unsetenv("CRUMPLE_TIME_SERVER"); }

    // Loads a scene and runs its first frame.
    void Open(int buildIndex) {
        world.engine().LoadSceneNow(buildIndex);
        world.Frame();
    }
    int scene() const { return engine::SceneManager::GetActiveScene().buildIndex; }

    SaveManager& profile() const { return *SaveManager::instance; }
    DataAsset& catalogue() const { return *DataAsset::instance; }

    // The object at a path from a root object or a tag; fails the test when there is none.
    static engine::Ref<engine::SceneObject> At(std::string_view path) {
        std::string missing;
        const auto found = engine::ScenePath::Find(path, &missing);
        if (!found) ADD_FAILURE() << "no object at " << path << ": " << missing;
        return found;
    }

    // Presses the button at `path`, which must be on screen and usable.
    static void Click(std::string_view path) {
        const auto object = At(path);
        ASSERT_TRUE(object) << path;
        ASSERT_TRUE(object->activeInHierarchy()) << path << " is not on screen";
        const auto button = object->GetComponent<engine::Button>();
        ASSERT_TRUE(button) << path << " is no button";
        ASSERT_TRUE(button->Click()) << path << " did not take the press";
    }
};
