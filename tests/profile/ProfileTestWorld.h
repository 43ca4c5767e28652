#pragma once
// A test engine whose data folder and preference store are a fresh temporary folder, and
// a garage scene (build index 0) that holds the profile on its first object with the
// garage UI and the daily reward waiting, inactive, to be shown.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Prefs.h"
#include "platform/testing/TestWorld.h"
#include "profile/SaveManager.h"
#include "tests/platform/storage/StorageTestFolder.h"

class ProfileTestWorld {
public:
    StorageTestFolder folder;  // first: it outlives the engine
    engine::TestWorld world;

    ProfileTestWorld() {
        engine::DataFolder::SetPath(folder.path());
        engine::Prefs::Open(folder.path());
    }
    ~ProfileTestWorld() {
        engine::Prefs::Close();
        engine::DataFolder::ClearPath();
    }

    std::filesystem::path saveFile() const { return folder / "playerInfo.dat"; }

    static void RegisterGarage() {
        engine::SceneManager::Register(0, "Garage", [](engine::Scene&) {
            auto profile = engine::CreateObject("Profile");
            auto start = engine::CreateObject("Start");
            start->SetActive(false);
            auto reward = engine::CreateObject("Reward");
            reward->SetActive(false);
            auto save = profile->AddComponent<SaveManager>();
            save->Start = start;
            save->reward = reward;
        });
    }

    // A profile created on a live object of the current scene, as a scene would have it.
    engine::Ref<SaveManager> CreateProfile() { return CreateProfileIn(world); }

    static engine::Ref<SaveManager> CreateProfileIn(engine::TestWorld& world) {
        auto object = world.Create("Profile");
        object->SetActive(false);
        auto save = object->AddComponent<SaveManager>();
        save->Start = world.Create("Start");
        save->reward = world.Create("Reward");
        object->SetActive(true);
        return save;
    }
};

inline std::vector<uint8_t> FileBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}
