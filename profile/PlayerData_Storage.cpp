#include "profile/PlayerData_Storage.h"

PlayerData_Storage FirstStartPlayerData() {
    constexpr int nCar = 12;  // cars in the catalogue; every per-car array has one entry each
    PlayerData_Storage r;

    // What a new profile component holds before anything is loaded.
    r.money = 0;
    r.newPlayerName = "Hello!";
    r.OpenCars = std::vector<bool>(5, false);
    (*r.OpenCars)[0] = true;
    r.OpenGun = std::vector<bool>(6, false);
    (*r.OpenGun)[0] = true;
    r.OpenRocket = std::vector<bool>(6, false);
    (*r.OpenRocket)[0] = true;
    r.Gun = std::vector<int32_t>(nCar, 0);
    r.RocketsTypeAuto = std::vector<int32_t>(nCar, 0);

    // The first start's own arrays.
    r.openLevels = std::vector<bool>(21, false);
    r.openCars = std::vector<bool>(nCar, false);
    (*r.openCars)[0] = true;
    r.DownloadedCars = std::vector<bool>(nCar, true);
    r.OrderCars = std::vector<int32_t>(nCar);
    for (int k = 0; k < nCar; ++k)
        (*r.OrderCars)[k] = k;
    r.iWheelAuto = std::vector<int32_t>(nCar, 0);
    r.numbers = std::vector<std::optional<std::string>>(100);
    for (int k = 0; k < nCar; ++k)
        (*r.numbers)[k] = "0";
    r.FlashLights = std::vector<bool>(6, true);
    for (auto* paint : {&r.ColorAutoR, &r.ColorSalonR, &r.ColorAutoG, &r.ColorSalonG, &r.ColorAutoB,
                        &r.ColorSalonB, &r.MetalicaAuto, &r.PosPodveska, &r.Tonirovka})
        *paint = std::vector<float>(nCar, 0.0f);
    for (auto* rim : {&r.ColorDiskR, &r.ColorDiskG, &r.ColorDiskB})
        *rim = std::vector<float>(nCar, 1.0f);
    r.StickerAutoHood = std::vector<int32_t>(nCar, 8);
    r.StickerAutoGlass = std::vector<int32_t>(nCar, 15);
    r.recordDrift = std::vector<int32_t>(nCar, 0);
    return r;
}
