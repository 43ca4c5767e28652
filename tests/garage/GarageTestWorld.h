#pragma once
// A garage scene (build index 0) and a level scene (build index 1) with cars of the car
// generator's shape, small enough to read:
//
//   Car k                 root, placed and turned differently per car
//     [0] Body            [0] Interior, [1] Hood (trim, paint: the sticker slot is 1),
//                         [2] Glass (glass, trim: the flag slot is 0)
//     [1] Details  [2] WheelMounts (mount > hub > stock wheel with tyre and stock rim)
//     [3] Free     [4] PlateFront  [5] PlateBack
//
// Car 2's hubs are scaled, so a wheel must take the stock wheel's size, not its old hub's.
// The per-car materials are made once and shared by the garage car and the level template
// of the same car, as the generator does, so a look applied in the garage shows in a level.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "garage/CarBundles.h"
#include "garage/SelectCar.h"
#include "levels/SetStickAndFlag.h"
#include "levels/StartGame.h"
#include "platform/core/Objects.h"
#include "platform/core/Scene.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Renderer.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/BAS_StaticVar.h"
#include "profile/PlayerDataCodec.h"
#include "profile/SaveManager.h"
#include "profile/StaticVar.h"
#include "showroom/DataAsset.h"
#include "tests/profile/ProfileTestWorld.h"
#include "tuning/TunSticker.h"
#include "tuning/WheelChange.h"

namespace garage_test {

using engine::Material;
using engine::MeshRenderer;
using engine::Ref;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;
using MaterialPtr = std::shared_ptr<Material>;

// Corners in the order of the generator's wheel mounts.
enum Corner { kFL, kFR, kRL, kRR, kRL2, kRR2 };
// Indexed by Corner, and also part of the names of mounts and custom wheels, so the order must
// follow the enum.
inline const char* const kCornerNames[6] = {"FL", "FR", "RL", "RR", "RL2", "RR2"};

// The sets hold car numbers. Numbers at or above `cars` have no effect, so a test can ask for
// three cars and leave the defaults for cars 7 to 11 alone.
struct GarageOptions {
    int cars = 12;
    std::set<int> thirdAxle = {10, 11};  // the bus and the three-axle truck
    std::set<int> noSticker = {7};
    std::set<int> noFlag = {8};
    std::set<int> noInterior = {9};
    int customWheels = 6;
};

// What the generator shares between a car's garage object and its level templates.
struct CarAssets {
    // interior is null for a car listed in noInterior; the others are set for each car.
    MaterialPtr paint, glass, interior, stockRim, tyre, trim;
};

// One car object, garage or level template.
struct FixtureCar {
    // References to the parts tests look at. For a level car they point into the template, not
    // into the copy the level makes; use StockWheel to reach the wheels of a copy.
    Ref<SceneObject> root, body, interior;
    Ref<MeshRenderer> hood, glass;
    Ref<SceneObject> wheel[6];  // the stock wheels; the last two only on a third-axle car
};

// What the last BuildGarage made. These are references to scene objects, so after another scene is
// loaded they must not be taken for live ones.
struct Garage {
    Ref<SaveManager> profile;
    Ref<SceneObject> ui, buy, select, tuning, buttonDownload, buttonPlay, downloadText;
    Ref<engine::Image> autoDemo;
    Ref<engine::Text> money, price, wheelPrice;
    Ref<DataAsset> data;
    std::vector<FixtureCar> cars;
    // custom[w][corner]: the custom wheel objects; entry 0 is empty.
    std::vector<std::vector<Ref<SceneObject>>> custom;
    // wheelBuy and wheelPanel are handed to WheelChange as ButBuy and tunPodveskaPan.
    Ref<SceneObject> wheelBuy, tunPan, wheelPanel;
    Ref<engine::Camera> mainCamera, diskCamera;
    Ref<engine::ColorPicker> rimPicker;
    Ref<TunSticker> tunSticker;
    Ref<WheelChange> wheelChange;
    Ref<SelectCar> selectCar;
};

// What the last BuildLevel made: the templates the set-up chooses from and the objects it is
// given, not the car it builds, which levelCar finds.
struct Level {
    Ref<StartGame> setUp;
    Ref<SceneObject> gameController;
    Ref<engine::Text> recordDrift;
    std::vector<FixtureCar> templates;
    std::vector<Ref<SceneObject>> wheels;  // entry w - 1: custom wheel w
};

inline MaterialPtr NewMaterial(std::string name) {
    return std::make_shared<Material>(std::move(name));
}

// Positions and rotations of two placements agree.
inline void ExpectSamePlace(const Transform& a, const Transform& b) {
    const Vector3 pa = a.position(), pb = b.position();
    EXPECT_NEAR(pa.x, pb.x, 1e-4f);
    EXPECT_NEAR(pa.y, pb.y, 1e-4f);
    EXPECT_NEAR(pa.z, pb.z, 1e-4f);
    // Compared by the one angle between them, because the same turn can be written with different
    // components.
    EXPECT_NEAR(engine::Angle(a.rotation(), b.rotation()), 0, 0.05f);
}

// Two points or scales agree.
inline void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class GarageTestWorld : public ProfileTestWorld {
public:
    static constexpr int kWheelPrice = 400;
    static constexpr int kColourPrice = 150;
    static constexpr int kLevelScene = 1;  // the level host, where the garage's level starts go

    // Settled at construction: assets and rims are sized from it there, and raising `cars` or
    // `customWheels` later would make the builders read past their ends.
    GarageOptions options;
    std::vector<CarAssets> assets;
    // Filled with a null entry 0, so that a wheel number is an index without subtracting one.
    std::vector<MaterialPtr> rims;  // by custom wheel number; entry 0 empty
    // The garage and the level get separate sets with different names, so a test can tell which
    // scene's list a material on a car came from.
    std::vector<MaterialPtr> stickers, flags, levelStickers, levelFlags;
    std::vector<std::shared_ptr<engine::Sprite>> pictures;
    Garage garage;
    Level level;
    // Applied to the level's set-up as its scene builds it.
    std::function<void(StartGame&)> levelDesign = [](StartGame&) {};

    explicit GarageTestWorld(GarageOptions o = {}) : options(std::move(o)) {
        for (int k = 0; k < options.cars; ++k) {
            const std::string n = std::to_string(k);
            CarAssets a{NewMaterial("Paint" + n),
                        NewMaterial("Glass" + n),
                        options.noInterior.count(k) ? nullptr : NewMaterial("Interior" + n),
                        NewMaterial("StockRim" + n),
                        NewMaterial("Tyre" + n),
                        NewMaterial("Trim" + n)};
            a.paint->DeclareFloat("_Glossiness", 0.5f);
            a.glass->SetColor({0.2f, 0.2f, 0.2f, 0.6f});
            assets.push_back(a);
            pictures.push_back(std::make_shared<engine::Sprite>());
            pictures.back()->name = "Picture" + n;
        }
        rims.push_back(nullptr);
        for (int w = 1; w <= options.customWheels; ++w)
            rims.push_back(NewMaterial("Rim" + std::to_string(w)));
        for (int s = 0; s < 8; ++s) {
            stickers.push_back(NewMaterial("Sticker" + std::to_string(s)));
            levelStickers.push_back(NewMaterial("LevelSticker" + std::to_string(s)));
        }
        for (int f = 0; f < 15; ++f) {
            flags.push_back(NewMaterial("Flag" + std::to_string(f)));
            levelFlags.push_back(NewMaterial("LevelFlag" + std::to_string(f)));
        }

        RegisterScenes();
    }

    // The garage, the level and four empty scenes; again after a restart of the world.
    void RegisterScenes() {
        engine::SceneManager::Register(0, "Garage", [this](engine::Scene&) { BuildGarage(); });
        engine::SceneManager::Register(kLevelScene, "Level",
                                       [this](engine::Scene&) { BuildLevel(); });
        for (int scene = 2; scene < 6; ++scene)
            engine::SceneManager::Register(scene, "Scene " + std::to_string(scene),
                                           [](engine::Scene&) {});
    }

    virtual ~GarageTestWorld() = default;

    // Needs a living SaveManager, which BuildGarage creates, so open the garage before calling
    // this.
    SaveManager& profile() { return *SaveManager::instance; }
    int scene() const { return engine::SceneManager::GetActiveScene().buildIndex; }
    bool thirdAxle(int car) const { return options.thirdAxle.count(car) > 0; }
    int wheelCount(int car) const { return thirdAxle(car) ? 6 : 4; }

    // Loads the garage; `before` may change the profile (it is in) and the shared fields
    // before the garage's first frame.
    void OpenGarage(const std::function<void(SaveManager&)>& before = {}) {
        // The load builds the scene at once but the components start in the frame below; that gap
        // is where `before` can act.
        world.engine().LoadSceneNow(0);
        if (before) before(profile());
        world.Frame();
    }
    // Loads the level; the garage's profile goes with the player.
    void OpenLevel() {
        world.engine().LoadSceneNow(1);
        // Gives the set-up its first frame, so that afterwards the test can look for the car it
        // built.
        world.Frame();
    }
    // The profile as the save file holds it.
    PlayerData_Storage Saved() const {
        // A file that cannot be decoded yields a default record, not a failure, so a test should
        // check a value that differs from the defaults.
        return PlayerDataCodec::Decode(FileBytes(saveFile())).record.value_or(PlayerData_Storage{});
    }
    // The garage cars that are shown.
    std::vector<int> ShownCars() const {
        std::vector<int> out;
        for (size_t k = 0; k < garage.cars.size(); ++k)
            if (garage.cars[k].root && garage.cars[k].root->activeSelf()) out.push_back(int(k));
        return out;
    }
    // The car that the level built.
    Ref<SceneObject> levelCar() const {
        for (const Ref<SceneObject>& root : engine::SceneManager::GetActiveScene().GetRootObjects())
            if (root->name.ends_with("(Clone)")) return root;
        return nullptr;
    }

    // Custom wheel w sits on the car's hubs in the stock wheels' places and sizes, and the
    // stock wheels are hidden; every other wheel number is hidden.
    void ExpectCustomWheels(int car, int w) {
        // w must be from 1 to customWheels, since entry 0 holds only null references. On a
        // four-wheel car corners 4 and 5 are still visited, to see that the spare custom wheels
        // stay hidden.
        for (int c = 0; c < 6; ++c) {
            SCOPED_TRACE(kCornerNames[c]);
            const bool fitted = c < wheelCount(car);
            const Ref<SceneObject>& custom = garage.custom[w][c];
            EXPECT_EQ(custom->activeSelf(), fitted);
            if (!fitted) continue;
            // Read only after the check above: a two-axle car has null references for its last two
            // wheels.
            const SceneObject& stock = *garage.cars[car].wheel[c];
            EXPECT_FALSE(stock.activeSelf());
            EXPECT_EQ(custom->transform().parent(), stock.transform().parent());
            ExpectSamePlace(custom->transform(), stock.transform());
            ExpectNear(custom->transform().localScale(), stock.transform().localScale());
            // The size in the world counts as well as the local one. Car 2's stock wheel is 0.72
            // wide on a hub scaled by 1.25, so the custom wheel must come out at 0.9 and not keep
            // the 1.5 it had in the store.
            ExpectNear(custom->transform().lossyScale(), stock.transform().lossyScale());
        }
        // A wheel chosen earlier must have been put away on its way to this one, so all corners of
        // each other number are checked.
        for (int other = 1; other <= options.customWheels; ++other) {
            if (other == w) continue;
            for (int c = 0; c < 6; ++c)
                EXPECT_FALSE(garage.custom[other][c]->activeSelf()) << other;
        }
    }

    // The stock wheel of a car object at a corner.
    static SceneObject& StockWheel(const Ref<SceneObject>& car, int corner) {
        // Goes by child position: WheelMounts is child 2 of the root, then come the mount, its hub
        // and the wheel. This works on copies too, as long as the stock wheel stays the hub's
        // first child. Corners 4 and 5 exist only on a third-axle car.
        return car->transform().GetChild(2).GetChild(corner).GetChild(0).GetChild(0).sceneObject();
    }

    // Car k as its bundle brings it: a template of the same parts, wearing materials of the
    // same names that are not the garage's own.
    FixtureCar BundleCar(int k) {
        const CarAssets own = assets[k];
        CarAssets& a = assets[k];
        for (MaterialPtr* m : {&a.paint, &a.glass, &a.interior, &a.stockRim, &a.tyre, &a.trim})
            if (*m) *m = std::make_shared<Material>(**m);
        FixtureCar car = BuildCar(k, true);
        assets[k] = own;
        return car;
    }

protected:
    // What a fixture built on this one adds to every car (garage object or level template)
    // once it has its shape, and to the garage scene before its controller, which is made
    // last so that whatever the garage publishes is in place before it starts.
    virtual void DesignCar(FixtureCar&, int /*k*/, bool /*asTemplate*/) {}
    virtual void DesignGarage() {}

private:
    // Makes car k either as a live object or as a template, with the same shape and the same
    // material pointers. The order in which children are made is fixed, because code finds them by
    // position.
    FixtureCar BuildCar(int k, bool asTemplate) {
        const CarAssets& a = assets[k];
        const std::string n = std::to_string(k);
        auto make = [asTemplate](std::string name, Transform* parent) {
            return asTemplate ? engine::CreateTemplate(std::move(name), parent)
                              : engine::CreateObject(std::move(name), parent);
        };
        FixtureCar car;
        car.root = make("Car " + n, nullptr);
        // Each car starts hidden, so one that ShownCars reports was switched on after it was
        // built.
        car.root->SetActive(false);
        Transform& root = car.root->transform();
        // No two cars share a place or a turn: car 0 is at x 0 turned by 20 degrees, car 2 at x 20
        // turned by 30. A wheel placed for the wrong car therefore fails the comparison.
        root.SetPosition({10.0f * k, 0, 5});
        root.SetEulerAngles({0, 20.0f + 5 * k, 0});

        car.body = make("Body", &root);
        car.interior = make("Interior", &car.body->transform());
        car.interior->transform().SetLocalPosition({0, 0.6f, -0.2f});
        car.interior->AddComponent<MeshRenderer>()->sharedMaterials = {a.interior ? a.interior
                                                                                  : a.trim};
        car.hood = make("Hood", &car.body->transform())->AddComponent<MeshRenderer>();
        // Paint is in slot 1, matching numberMatStickHood and iStick. The trim in slot 0 shows
        // whether a sticker went into the wrong slot.
        car.hood->sharedMaterials = {a.trim, a.paint};
        car.glass = make("Glass", &car.body->transform())->AddComponent<MeshRenderer>();
        // The other way round from the hood: the glass is in slot 0, matching numberMatStickGlass
        // and iFlag.
        car.glass->sharedMaterials = {a.glass, a.trim};

        // Takes child position 1 even though it holds nothing; without it WheelMounts would move
        // from 2 to 1 and StockWheel would look in the wrong place.
        make("Details", &root);
        Transform& mounts = make("WheelMounts", &root)->transform();
        // In Corner order: left is negative x, front is positive z, and the third axle is behind
        // the second.
        const Vector3 places[6] = {{-0.8f, 0.35f, 1.3f},  {0.8f, 0.35f, 1.3f},
                                   {-0.8f, 0.35f, -1.3f}, {0.8f, 0.35f, -1.3f},
                                   {-0.8f, 0.35f, -2.4f}, {0.8f, 0.35f, -2.4f}};
        for (int c = 0; c < wheelCount(k); ++c) {
            auto mount = make(std::string("Mount ") + kCornerNames[c], &mounts);
            mount->transform().SetLocalPosition(places[c]);
            auto hub = make("Hub", &mount->transform());
            // The right-hand hubs are turned half round and all are tilted by 5 degrees, so a
            // custom wheel matches only if it takes over the stock wheel's rotation and not just
            // its position.
            hub->transform().SetLocalEulerAngles({0, c % 2 ? 180.0f : 0.0f, 5});
            if (k == 2) hub->transform().SetLocalScale({1.25f, 1.25f, 1.25f});
            car.wheel[c] = make("Wheel", &hub->transform());
            // The width differs per car, 0.7 for car 0 and 0.81 for car 11, so a size taken from
            // another car shows up.
            car.wheel[c]->transform().SetLocalScale({0.7f + 0.01f * k, 0.7f, 0.7f});
            // The tyre is in slot 0 and the rim in slot 1, the same order as on the custom wheels.
            car.wheel[c]->AddComponent<MeshRenderer>()->sharedMaterials = {a.tyre, a.stockRim};
        }
        make("Free", &root);
        make("PlateFront", &root);
        make("PlateBack", &root);
        // Last, so that an override finds the whole car and can add to it without shifting the
        // child positions above.
        DesignCar(car, k, asTemplate);
        return car;
    }

    void BuildGarage() {
        garage = {};
        auto profileObject = engine::CreateObject("Profile");
        garage.ui = engine::CreateObject("Start");
        garage.ui->SetActive(false);
        auto reward = engine::CreateObject("Reward");
        reward->SetActive(false);
        garage.profile = profileObject->AddComponent<SaveManager>();
        garage.profile->Start = garage.ui;
        garage.profile->reward = reward;

        Transform* ui = &garage.ui->transform();
        garage.buy = engine::CreateObject("Buy", ui);
        garage.select = engine::CreateObject("Select", ui);
        garage.tuning = engine::CreateObject("Tuning", ui);
        garage.buttonDownload = engine::CreateObject("Download", ui);
        garage.buttonDownload->SetActive(false);
        garage.buttonPlay = engine::CreateObject("Play", ui);
        garage.downloadText = engine::CreateObject("Downloading", ui);
        garage.downloadText->AddComponent<engine::Text>();  // the indicator's label
        garage.downloadText->SetActive(false);
        garage.autoDemo = engine::CreateObject("Picture", ui)->AddComponent<engine::Image>();
        garage.autoDemo->sceneObject().SetActive(false);
        garage.money = engine::CreateObject("Money", ui)->AddComponent<engine::Text>();
        garage.price = engine::CreateObject("Price", ui)->AddComponent<engine::Text>();
        garage.tunPan = engine::CreateObject("Tuning panel", ui);
        garage.tunPan->SetActive(false);
        garage.wheelPanel = engine::CreateObject("Wheel panel", ui);
        garage.wheelBuy = engine::CreateObject("Buy wheels", &garage.wheelPanel->transform());
        garage.wheelBuy->SetActive(false);
        garage.wheelPrice = engine::CreateObject("Wheel price", &garage.wheelPanel->transform())
                                ->AddComponent<engine::Text>();
        garage.rimPicker = engine::CreateObject("Rim colour", &garage.wheelPanel->transform())
                               ->AddComponent<engine::ColorPicker>();

        for (int k = 0; k < options.cars; ++k)
            garage.cars.push_back(BuildCar(k, false));

        auto store = engine::CreateObject("Wheel store");
        store->transform().SetPosition({0, -5, 30});
        garage.custom.resize(options.customWheels + 1);
        garage.custom[0].resize(6);
        for (int w = 1; w <= options.customWheels; ++w)
            for (int c = 0; c < 6; ++c) {
                auto wheel = engine::CreateObject(
                    "Wheel " + std::to_string(w) + " " + kCornerNames[c], &store->transform());
                wheel->transform().SetLocalScale({1.5f, 1.5f, 1.5f});
                wheel->AddComponent<MeshRenderer>()->sharedMaterials = {assets[0].tyre, rims[w]};
                wheel->SetActive(false);
                garage.custom[w].push_back(wheel);
            }

        auto catalogue = engine::CreateObject("Catalogue");
        catalogue->tag = "Data";
        DataAsset& d = *(garage.data = catalogue->AddComponent<DataAsset>());
        d.ButtonDownload = garage.buttonDownload;
        d.ButtonPlay = garage.buttonPlay;
        d.DownloadText = garage.downloadText;
        for (int k = 0; k < options.cars; ++k) {
            const FixtureCar& car = garage.cars[k];
            const CarAssets& a = assets[k];
            d.cars.push_back(car.root);
            d.priceCar.push_back(1000 * (k + 1));
            d.AutoImage.push_back(pictures[k]);
            d.AssetURL.push_back("https://cars.example/car" + std::to_string(k));
            d.AssetNameAuto.push_back("Car" + std::to_string(k));
            d.AssetPostion.push_back({1, 0, 2.0f * k});
            d.MaxMinPosPodveska.push_back({0.3f, -0.2f, 0});
            d.ColorAutoMat.push_back(a.paint);
            d.ColorAutoMat2.push_back(nullptr);
            d.ColorClassMat.push_back(a.glass);
            d.ColorSalonMat.push_back(a.interior);
            d.numberMatStickHood.push_back(1);
            d.numberMatStickGlass.push_back(0);
            d.HoodMeshRend.push_back(car.hood);
            d.GlassMeshRend.push_back(car.glass);
            d.isSticker.push_back(!options.noSticker.count(k));
            d.isFlag.push_back(!options.noFlag.count(k));
            d.moreWheels.push_back(thirdAxle(k));
        }

        auto main = engine::CreateObject("Main camera");
        garage.mainCamera = main->AddComponent<engine::Camera>();
        auto close = engine::CreateObject("Wheel camera");
        garage.diskCamera = close->AddComponent<engine::Camera>();
        garage.diskCamera->SetEnabled(false);

        garage.tunSticker = engine::CreateObject("Sticker panel")->AddComponent<TunSticker>();
        garage.tunSticker->Stick = stickers;
        garage.tunSticker->Stcikers = flags;

        WheelChange& w = *(garage.wheelChange =
                               engine::CreateObject("Wheel change")->AddComponent<WheelChange>());
        w.ButBuy = garage.wheelBuy;
        w.TunPan = garage.tunPan;
        w.tunPodveskaPan = garage.wheelPanel;
        w.priceText = garage.wheelPrice;
        w.price1 = kWheelPrice;
        w.price2 = kColourPrice;
        w.lenCustomWheel = options.customWheels;
        for (int j = 0; j <= options.customWheels; ++j) {
            w.FL.push_back(garage.custom[j][kFL]);
            w.FR.push_back(garage.custom[j][kFR]);
            w.RL.push_back(garage.custom[j][kRL]);
            w.RR.push_back(garage.custom[j][kRR]);
            w.RL2.push_back(garage.custom[j][kRL2]);
            w.RR2.push_back(garage.custom[j][kRR2]);
        }
        for (const FixtureCar& car : garage.cars) {
            w.stockFL.push_back(car.wheel[kFL]);
            w.stockFR.push_back(car.wheel[kFR]);
            w.stockRL.push_back(car.wheel[kRL]);
            w.stockRR.push_back(car.wheel[kRR]);
            w.stockRL2.push_back(car.wheel[kRL2]);
            w.stockRR2.push_back(car.wheel[kRR2]);
        }
        w.colorPicker = garage.rimPicker;
        w.ColorDisk = rims;
        for (const CarAssets& a : assets)
            w.StockColorDisk.push_back(a.stockRim);
        w.posMainCamera = {0, 1.5f, -6};
        w.main = garage.mainCamera;
        w.disk = garage.diskCamera;

        DesignGarage();

        auto controller = engine::CreateObject("Garage");
        controller->transform().SetPosition({-4, 0, 8});
        controller->transform().SetEulerAngles({0, 90, 0});
        SelectCar& s = *(garage.selectCar = controller->AddComponent<SelectCar>());
        s.Buy = garage.buy;
        s.Select = garage.select;
        s.Tuning = garage.tuning;
        s.Data = garage.data;
        s.wheelChange = garage.wheelChange;
        s.tunSticker = garage.tunSticker;
        s.textMoney = garage.money;
        s.textPriceCar = garage.price;
        s.AutoDemo = garage.autoDemo;
        s.levelHost = kLevelScene;
    }

    void BuildLevel() {
        // Empties the lists for the same reason as in the garage: both templates and wheels are
        // appended.
        level = {};
        for (int k = 0; k < options.cars; ++k) {
            FixtureCar car = BuildCar(k, true);
            auto decals = car.root->AddComponent<SetStickAndFlag>();
            // For a car that takes no sticker or flag the renderer is left unset, whereas the
            // garage marks this with isSticker and isFlag.
            if (!options.noSticker.count(k)) decals->MeshRendHood = car.hood;
            if (!options.noFlag.count(k)) decals->MeshRendGlass = car.glass;
            decals->iStick = 1;
            decals->iFlag = 0;
            level.templates.push_back(car);
        }
        // One template per wheel number, not one per corner, and no entry for 0: custom wheel 3 is
        // level.wheels[2].
        for (int w = 1; w <= options.customWheels; ++w) {
            auto wheel = engine::CreateTemplate("Level wheel " + std::to_string(w));
            // Neither a stock wheel's size nor the garage store's 1.5, so a wheel on the level's
            // car shows whether it was resized.
            wheel->transform().SetLocalScale({2, 2, 2});
            wheel->AddComponent<MeshRenderer>()->sharedMaterials = {assets[0].tyre, rims[w]};
            level.wheels.push_back(wheel);
        }
        level.gameController = engine::CreateObject("Game controller");
        // Starts off, so a test can see whether the set-up switches it on.
        level.gameController->SetActive(false);
        level.recordDrift = engine::CreateObject("Record")->AddComponent<engine::Text>();
        // A mark that no record would produce, so a test can tell a label that was written from
        // one left alone.
        level.recordDrift->text = "-";

        StartGame& s = *(level.setUp = engine::CreateObject("Set-up")->AddComponent<StartGame>());
        s.RecordDrift = level.recordDrift;
        s.GameControler = level.gameController;
        for (const FixtureCar& car : level.templates)
            s.auto_.push_back(car.root);
        // Away from the origin and turned by a quarter, so a car that was left at its template's
        // place or turn is noticed.
        s.pos = {3, 2, -4};
        s.angle = 90;
        s.wheels = level.wheels;
        for (const CarAssets& a : assets) {
            // The same materials the garage colours, so the lists carry a car's look over without
            // copying it.
            s.ColorGlassMat.push_back(a.glass);
            s.ColorAutoMat.push_back(a.paint);
        }
        s.matStickers = levelStickers;
        s.matFlags = levelFlags;
        // Last, so that it can replace any of the fields above, and still before the set-up's
        // first frame. Assign levelDesign before calling OpenLevel.
        levelDesign(s);
    }
};

}  // namespace garage_test
