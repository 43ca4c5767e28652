#pragma once
// The save record: everything of the player profile that goes into "playerInfo.dat".
// A null array (never created) is kept apart from an empty one, as the save file does.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct PlayerData_Storage {
    int32_t money = 0;
    std::optional<std::string> newPlayerName;
    std::optional<std::vector<bool>> openLevels;
    std::optional<std::vector<bool>> openCars;
    int32_t currentCar = 0;
    int32_t TotalScore = 0;
    int32_t nCars = 0;
    std::optional<std::vector<bool>> DownloadedCars;
    std::optional<std::vector<int32_t>> OrderCars;
    std::optional<std::vector<int32_t>> iWheelAuto;
    std::optional<std::vector<std::optional<std::string>>> numbers;
    std::optional<std::vector<bool>> FlashLights;
    std::optional<std::vector<float>> ColorAutoR;
    std::optional<std::vector<float>> ColorSalonR;
    std::optional<std::vector<float>> ColorDiskR;
    std::optional<std::vector<float>> ColorAutoG;
    std::optional<std::vector<float>> ColorSalonG;
    std::optional<std::vector<float>> ColorDiskG;
    std::optional<std::vector<float>> ColorAutoB;
    std::optional<std::vector<float>> ColorSalonB;
    std::optional<std::vector<float>> ColorDiskB;
    std::optional<std::vector<float>> MetalicaAuto;
    std::optional<std::vector<int32_t>> StickerAutoHood;
    std::optional<std::vector<int32_t>> StickerAutoGlass;
    std::optional<std::vector<int32_t>> recordDrift;
    bool first = false;
    std::optional<std::vector<float>> PosPodveska;
    std::optional<std::vector<float>> Tonirovka;
    int32_t recordDrift1 = 0;
    int32_t recordDrift2 = 0;
    int32_t recordDrift3 = 0;
    int32_t record = 0;
    int32_t Money = 0;
    std::optional<std::vector<bool>> OpenCars;
    std::optional<std::vector<bool>> OpenGun;
    std::optional<std::vector<bool>> OpenRocket;
    std::optional<std::vector<int32_t>> Gun;
    std::optional<std::vector<int32_t>> RocketsTypeAuto;
    int32_t lvl = 0;

    bool operator==(const PlayerData_Storage&) const = default;
};

// The record a brand-new profile saves: a new profile component's values after its first
// start (NewProfile), for the catalogue's SaveManager::nCar cars.
PlayerData_Storage FirstStartPlayerData();
