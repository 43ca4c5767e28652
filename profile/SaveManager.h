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

    int money = 0;
    std::optional<std::string> newPlayerName = "Hello!";
    std::vector<bool> openLevels = std::vector<bool>(21, false);
    std::vector<bool> openCars = std::vector<bool>(nCar, false);
    int currentCar = 0;
    int TotalScore = 0;
    int nCars = 0;
    std::vector<bool> DownloadedCars = std::vector<bool>(nCar, false);
    std::vector<int> OrderCars = std::vector<int>(nCar, 0);  // garage position -> car index
    std::vector<int> iWheelAuto = std::vector<int>(nCar, 0);
    std::vector<std::optional<std::string>> numbers =
        std::vector<std::optional<std::string>>(100);  // plate text; "0" is the stock plate
    std::vector<bool> FlashLights = std::vector<bool>(6, false);
    std::vector<float> ColorAutoR = std::vector<float>(nCar, 0.0f);
    std::vector<float> ColorSalonR = std::vector<float>(nCar, 0.0f);
    std::vector<float> ColorDiskR = std::vector<float>(nCar, 0.0f);
    std::vector<float> ColorAutoG = std::vector<float>(nCar, 0.0f);
    std::vector<float> ColorSalonG = std::vector<float>(nCar, 0.0f);
    std::vector<float> ColorDiskG = std::vector<float>(nCar, 0.0f);
    std::vector<float> ColorAutoB = std::vector<float>(nCar, 0.0f);
    std::vector<float> ColorSalonB = std::vector<float>(nCar, 0.0f);
    std::vector<float> ColorDiskB = std::vector<float>(nCar, 0.0f);
    std::vector<float> MetalicaAuto = std::vector<float>(nCar, 0.0f);
    std::vector<int> StickerAutoHood = std::vector<int>(nCar, 0);   // 8: no sticker
    std::vector<int> StickerAutoGlass = std::vector<int>(nCar, 0);  // 15: no flag
    std::vector<int> recordDrift = std::vector<int>(10, 0);
    bool first = false;
    std::vector<float> PosPodveska = std::vector<float>(nCar, 0.0f);
    std::vector<float> Tonirovka = std::vector<float>(nCar, 0.0f);
    int recordDrift1 = 0;
    int recordDrift2 = 0;
    int recordDrift3 = 0;
    int record = 0;
    int Money = 0;
    std::vector<bool> OpenCars = {true, false, false, false, false};
    std::vector<bool> OpenGun = {true, false, false, false, false, false};
    std::vector<bool> OpenRocket = {true, false, false, false, false, false};
    std::vector<int> Gun = std::vector<int>(nCar, 0);
    std::vector<int> RocketsTypeAuto = std::vector<int>(nCar, 0);
    int lvl = 0;

    // Becomes the shared profile unless there is one already, stays alive across scene
    // loads, and loads.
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
