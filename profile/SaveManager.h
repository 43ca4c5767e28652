#pragma once
// The player profile: money, owned cars and levels, each car's look, the records and the
// gun mode's arsenal. The first one created in the garage scene is the shared profile that
// every scene reads and changes; whoever changes it saves it at once.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "profile/PlayerData_Storage.h"

class SaveManager : public engine::Behaviour {
public:
    // Cars in the catalogue: the length of every per-car array of a new profile.
    static int nCar;
    // The profile the game uses; set by the first SaveManager created.
    static engine::Ref<SaveManager> instance;

    engine::Ref<engine::SceneObject> Start;   // the garage UI, shown once the profile is in
    engine::Ref<engine::SceneObject> reward;  // the daily reward, likewise

    // What scripts read: "SaveManager.money".
    static void DescribeProbes(engine::ProbeList<SaveManager>& probes) {
        probes.Field("money", &SaveManager::money);
    }

    // The saved fields, in saved order; a new component holds NewProfile's defaults.
    int money;
    std::optional<std::string> newPlayerName;
    std::vector<bool> openLevels;
    std::vector<bool> openCars;
    int currentCar;
    int TotalScore;
    int nCars;
    std::vector<bool> DownloadedCars;
    std::vector<int> OrderCars;  // garage position -> car index
    std::vector<int> iWheelAuto;
    std::vector<std::optional<std::string>> numbers;  // plate text; "0" is the stock plate
    std::vector<bool> FlashLights;
    std::vector<float> ColorAutoR;
    std::vector<float> ColorSalonR;
    std::vector<float> ColorDiskR;
    std::vector<float> ColorAutoG;
    std::vector<float> ColorSalonG;
    std::vector<float> ColorDiskG;
    std::vector<float> ColorAutoB;
    std::vector<float> ColorSalonB;
    std::vector<float> ColorDiskB;
    std::vector<float> MetalicaAuto;
    std::vector<int> StickerAutoHood;   // 8: no sticker
    std::vector<int> StickerAutoGlass;  // 15: no flag
    std::vector<int> recordDrift;
    bool first;
    std::vector<float> PosPodveska;
    std::vector<float> Tonirovka;
    int recordDrift1;
    int recordDrift2;
    int recordDrift3;
    int record;
    int Money;
    std::vector<bool> OpenCars;
    std::vector<bool> OpenGun;
    std::vector<bool> OpenRocket;
    std::vector<int> Gun;
    std::vector<int> RocketsTypeAuto;
    int lvl;

    SaveManager();

    // The first one becomes the shared profile, stays alive across scene loads and loads;
    // a later one (the garage loaded again) only shows its scene's garage UI and reward.
    void OnCreate() override;

    // Reads "playerInfo.dat" into this profile, or builds a new one; then shows the garage
    // UI and the daily reward.
    void Load();
    // The new player's arrays: car 0 owned, every car downloaded, stock look. Saved at once.
    void firstStart();
    // Writes the whole profile to "playerInfo.dat"; a save cut off half way leaves the
    // previous file whole.
    void Save();

    // The save record of this profile, and the profile from a record.
    PlayerData_Storage ToRecord() const;
    void FromRecord(const PlayerData_Storage& record);

    static std::filesystem::path FilePath();

private:
    // False when the file cannot be used (it has been moved aside if it could be).
    bool ReadSaveFile(const std::filesystem::path& path);
};
