#pragma once
// What a brand-new profile holds, written once for both forms of the profile: the profile
// component, whose arrays always exist, and the save record, whose arrays may be null.
// Every value is assigned whole, so it reads the same in either form.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

class NewProfile {
public:
    // What a profile holds before anything is loaded, for a catalogue of nCar cars.
    template <class Profile>
    static void Defaults(Profile& p, int nCar);

    // A new player's first start: car 0 owned, every car downloaded, garage order 0..nCar-1,
    // stock plates "0", no sticker or flag, white rims, the flashing-light kit on. Only
    // these arrays are made anew; every other field keeps its value.
    template <class Profile>
    static void FirstStart(Profile& p, int nCar);

private:
    // count entries, entry 0 true.
    static std::vector<bool> FirstOwned(size_t count) {
        std::vector<bool> owned(count, false);
        if (count > 0) owned[0] = true;
        return owned;
    }
    static size_t Cars(int nCar) { return static_cast<size_t>(std::max(nCar, 0)); }
};

template <class Profile>
void NewProfile::Defaults(Profile& p, int nCar) {
    const size_t cars = Cars(nCar);
    p.money = 0;
    p.newPlayerName = "Hello!";
    p.openLevels = std::vector<bool>(21, false);
    p.openCars = std::vector<bool>(cars, false);
    p.currentCar = 0;
    p.TotalScore = 0;
    p.nCars = 0;
    p.DownloadedCars = std::vector<bool>(cars, false);
    p.OrderCars = std::vector<int32_t>(cars, 0);
    p.iWheelAuto = std::vector<int32_t>(cars, 0);
    p.numbers = std::vector<std::optional<std::string>>(100);
    p.FlashLights = std::vector<bool>(6, false);
    for (auto* perCar : {&p.ColorAutoR, &p.ColorSalonR, &p.ColorDiskR, &p.ColorAutoG,
                         &p.ColorSalonG, &p.ColorDiskG, &p.ColorAutoB, &p.ColorSalonB,
                         &p.ColorDiskB, &p.MetalicaAuto, &p.PosPodveska, &p.Tonirovka})
        *perCar = std::vector<float>(cars, 0.0f);
    p.StickerAutoHood = std::vector<int32_t>(cars, 0);
    p.StickerAutoGlass = std::vector<int32_t>(cars, 0);
    p.recordDrift = std::vector<int32_t>(10, 0);
    p.first = false;
    p.recordDrift1 = 0;
    p.recordDrift2 = 0;
    p.recordDrift3 = 0;
    p.record = 0;
    p.Money = 0;
    p.OpenCars = FirstOwned(5);
    p.OpenGun = FirstOwned(6);
    p.OpenRocket = FirstOwned(6);
    p.Gun = std::vector<int32_t>(cars, 0);
    p.RocketsTypeAuto = std::vector<int32_t>(cars, 0);
    p.lvl = 0;
}

template <class Profile>
void NewProfile::FirstStart(Profile& p, int nCar) {
    const size_t cars = Cars(nCar);
    p.openLevels = std::vector<bool>(21, false);
    p.openCars = FirstOwned(cars);
    p.DownloadedCars = std::vector<bool>(cars, true);
    std::vector<int32_t> order(cars);
    std::iota(order.begin(), order.end(), 0);
    p.OrderCars = std::move(order);
    p.iWheelAuto = std::vector<int32_t>(cars, 0);
    std::vector<std::optional<std::string>> plates(100);
    std::fill_n(plates.begin(), std::min(cars, plates.size()), std::string("0"));
    p.numbers = std::move(plates);
    p.FlashLights = std::vector<bool>(6, true);
    for (auto* paint : {&p.ColorAutoR, &p.ColorSalonR, &p.ColorAutoG, &p.ColorSalonG, &p.ColorAutoB,
                        &p.ColorSalonB, &p.MetalicaAuto, &p.PosPodveska, &p.Tonirovka})
        *paint = std::vector<float>(cars, 0.0f);
    for (auto* rim : {&p.ColorDiskR, &p.ColorDiskG, &p.ColorDiskB})
        *rim = std::vector<float>(cars, 1.0f);
    p.StickerAutoHood = std::vector<int32_t>(cars, 8);
    p.StickerAutoGlass = std::vector<int32_t>(cars, 15);
    p.recordDrift = std::vector<int32_t>(cars, 0);
}
