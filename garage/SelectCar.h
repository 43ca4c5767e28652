#pragma once
// The garage controller: shows one car of the catalogue at a time, steps through the cars,
// buys the one on show, chooses it for play, opens the tuning panels and starts levels. It
// applies each car's stored look (paint and metallic finish, interior, tint, suspension,
// sticker and flag, wheels and rim colour) to the car's objects and materials.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Fresh.h"
#include "platform/math/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "showroom/CarPartMap.h"
#include "showroom/Showroom.h"

class DataAsset;
class StickerTables;
class WheelFitting;

class SelectCar : public engine::Behaviour {
public:
    // The garage position on show and the number of catalogue cars: the showroom's, which
    // the tuning panels read; the garage is their only writer.
    static inline int& i = Showroom::i;
    static inline int& lenCar = Showroom::lenCar;

    engine::Ref<engine::SceneObject> Buy;     // shown for a car not owned
    engine::Ref<engine::SceneObject> Select;  // shown for an owned car
    engine::Ref<engine::SceneObject> Tuning;  // shown for an owned car
    engine::Ref<DataAsset> Data;
    engine::Ref<WheelFitting> wheelChange;  // the wheel panel
    engine::Ref<StickerTables> tunSticker;  // the sticker panel
    // Per car index: the car's stored look has been applied in this garage visit.
    std::vector<bool> UpdateAuto;
    engine::Ref<engine::Text> textMoney;
    engine::Ref<engine::Text> textPriceCar;   // the price of a car not owned
    engine::Ref<engine::Image> AutoDemo;      // the picture of a car to download
    engine::Ref<engine::SceneObject> Chosen;  // shown while the chosen car is on show
    // The build index of the level host, which the level starts load; set in the scene (a
    // start with none set loads nothing and is logged).
    int levelHost = -1;
    // The per-car tables of the workshop beyond the catalogue and the wheels (the light
    // kits), which a downloaded car takes over; wired by the scene.
    std::vector<CarTableRefit> carTables;

    // The car index of the car on show.
    static int CarOnShow() { return Showroom::CarOnShow(); }

    // What scripts read: "SelectCar.i", the garage position on show.
    static void DescribeProbes(engine::ProbeList<SelectCar>& probes) {
        probes.Field("i", [](const SelectCar&) { return i; });
    }

    // The garage start: shows the car at the stored position with its look, and maps every
    // garage position to the car index of the same number. The first start of a run takes
    // the chosen car and its garage position from the preference store ("SelectedCar",
    // "GaragePosition"), where the garage keeps them whenever a car is chosen (Select, or a
    // level start); a position whose car is not owned and available opens on the chosen car
    // instead, and one that names no car on the first car.
    void Start() override;

    // Browsing, buying and choosing.
    void nextCar(bool next);
    void BuyResult();
    void selectCar();
    void updateSelectCar();
    void OnSelectCar();
    // Play's first step: the chosen car back on show with an owned car's controls
    // (updateSelectCar, then OnSelectCar), so a car on show that is not owned never goes
    // into a level.
    void BackToChosenCar();
    void UpdateCarAuth();
    void OpenTunPodveksa();
    void OnColorChanged(engine::Color c);  // a paint preview; nothing is stored
    void OnOffAuto(bool on);

    // Starting a level.
    void StartGame(int scene);
    void StartLvl(int level);
    void StartLvlXtreme(int level);  // only up to the highest unlocked level
    void StartLvlTest();

    // Downloading the car on show (one download at a time; the indicator counts up to 100 %
    // with the bytes received), and registering a downloaded car in the garage.
    void Download();
    void firstfalse(int n, engine::Ref<engine::SceneObject> car);
    // Why the last download failed, once: what the garage tells the player.
    std::optional<std::string> TakeDownloadFailure();

    // The stored look of the car on show, whole and in parts.
    void UpdateCar();
    void UpdateCarPodveska();
    void UpdateCarTonirovka();
    void UpdateSticker();
    void UpdateColor();

private:
    engine::Routine DownloadCar(int car);
    // Applies the car's stored look unless that was done in this garage visit.
    void LookOnce(int car);
    // The car at the position is on show now: its look (once a visit), its wheels, and the
    // controls for an available car.
    void ShowAvailable(int car);
    // The car at the position is still to be downloaded: its picture and the download
    // control instead of the car and its actions.
    void ShowToDownload(int car);
    // Hides the car on show, or its picture when it is still to be downloaded.
    void HideCarOnShow();
    // The downloaded copy of the car takes over every per-car table that pointed at the
    // garage's own copy; false, with nothing changed, when it lacks a part one needs.
    bool TakeOver(int car, const engine::Ref<engine::SceneObject>& copy,
                  const std::shared_ptr<engine::Material>& paint, std::string& lacking);
    // The downloaded car joins the garage. The car on show stays on show: the position
    // follows it when the swap moves it, and a car that arrives while another one is on
    // show stays hidden until the player steps to it.
    void Register(int car, const engine::Ref<engine::SceneObject>& copy);
    void DownloadFailed(const std::string& why);
    void ShowMoney();
    // The chosen car and the position on show, kept in the preference store for the next run.
    void Remember() const;
    // Whether the car at the position can open the garage: owned and available.
    bool Opens(int position) const;
    // Takes the chosen car and the position from the preference store.
    void Restore();
    // Marks the car on show when it is the chosen one.
    void MarkChosen();
    engine::SceneObject& CarObject(int car) const;

    // A download is running: a second press of the download control starts none.
    engine::Fresh<bool> downloading_;
    engine::Fresh<std::optional<std::string>> failure_;  // not yet told to the player
};
