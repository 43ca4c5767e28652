#include "content/scenes/GarageScene.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "content/BuildIndex.h"
#include "content/cars/CarLibrary.h"
#include "content/props/CarNameLabel.h"
#include "content/props/SetPieces.h"
#include "content/scenes/GarageWorkshop.h"
#include "content/text/PlateGlyphs.h"
#include "content/text/Strings.h"
#include "content/ui/CarPictures.h"
#include "content/ui/Widgets.h"
#include "garage/DataAsset.h"
#include "garage/SelectCar.h"
#include "platform/core/Objects.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Light.h"
#include "platform/graphics/Renderer.h"
#include "platform/net/BundleLocation.h"
#include "profile/CheckTime.h"
#include "profile/LoadDataStatic.h"
#include "profile/SaveManager.h"
#include "tuning/FlashLightTuning.h"
#include "tuning/TunSticker.h"
#include "tuning/WheelChange.h"

namespace content {

namespace {

using engine::Color;
using engine::Ref;
using engine::SceneObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using ui::Place;
namespace colour = ui::colour;

// The stage: the car stands on the podium's top, facing +z; the garage camera looks at it
// from the front left, three quarters on.
constexpr float kPodiumRadius = 3.6f, kPodiumHeight = 0.12f;
const Vector3 kCameraHome{-4.5f, 1.75f, 5.2f};
const Vector3 kCameraLooksAt{0.4f, 0.62f, -0.1f};

// The daily reward's prizes by series day: x the kind (0 money, 1 a car), y the amount or
// the car index. Past the last day the last prize comes again.
const std::vector<glm::ivec2> kDailyPrizes = {{0, 500},  {0, 1000}, {0, 1500}, {0, 2000},
                                              {0, 3000}, {1, 4},    {0, 5000}};
constexpr float kDayWidth = 230, kDayHeight = 300;

// The level starts of the level choice, besides the test ground.
constexpr int kLevelStarts = 3;

// The garage positions whose roof kits the profile keeps (FlashLights).
constexpr int kKitPositions = 6;

// Everything the builders of the parts of the scene hand to each other.
struct Garage {
    Ref<SaveManager> profile;
    Ref<SceneObject> ui, levels, reward;
    Ref<SceneObject> actions, buy, select, tuningButton, download, downloading;
    Ref<engine::Image> picture;
    Ref<engine::Text> money, price;
    Ref<CheckTime> checkTime;
    Ref<engine::Camera> mainCamera;
    Ref<SelectCar> selectCar;
    Ref<WheelChange> wheelChange;
    Ref<TunSticker> tunSticker;
    Ref<FlashLightTuning> kits;
    Ref<DataAsset> catalogue;
};

// The object a component sits on.
template <class T>
Ref<SceneObject> ObjectOf(const Ref<T>& component) {
    return Ref<SceneObject>(component->sceneObject());
}

// The layer of the stage's set pieces, which the car's lamps leave out.
constexpr int kStageLayer = 8;

// An object of the stage showing a mesh in a material.
Ref<SceneObject> Prop(std::string name, Transform* parent,
                      const std::shared_ptr<engine::Mesh>& mesh,
                      std::shared_ptr<engine::Material> material, Vector3 position, Vector3 scale) {
    Ref<SceneObject> o = SetPieces::Show(std::move(name), parent, mesh, std::move(material));
    o->layer = kStageLayer;
    o->transform().SetLocalPosition(position);
    o->transform().SetLocalScale(scale);
    return o;
}

Ref<engine::Light> Lamp(std::string name, engine::LightType type, Vector3 position, Color colour,
                        float intensity, float range) {
    Ref<SceneObject> o = engine::CreateObject(std::move(name));
    o->transform().SetPosition(position);
    auto light = o->AddComponent<engine::Light>();
    light->type = type;
    light->color = colour;
    light->intensity = intensity;
    light->range = range;
    return light;
}

// ---- the UI ---------------------------------------------------------------------------------

void BuildGarageUi(Transform& canvas, Garage& g) {
    g.ui = ui::Group(canvas, "Garage");
    g.ui->SetActive(false);  // the profile shows it once it is loaded
    Transform& root = g.ui->transform();

    ui::Panel(root, "TopBar", Place::Top(120), colour::Bar);
    ui::Label(root, "CarName", Place::At({0.5f, 1}, {0, -14}, {900, 92}), "", 64)
        ->sceneObject()
        .AddComponent<CarNameLabel>();
    ui::Panel(root, "MoneyPlate", Place::At({1, 1}, {-130, -20}, {400, 80}), colour::Window);
    g.money =
        ui::Label(root, "Money", Place::At({1, 1}, {-150, -24}, {360, 72}), "", 52, colour::Gold);
    ui::MakeButton(root, "AddMoney", Place::At({1, 1}, {-30, -20}, {90, 80}), "+", colour::Positive,
                   60);

    ui::MakeButton(root, "Previous", Place::At({0, 0.5f}, {40, 0}, {130, 200}), "<", colour::Quiet,
                   90);
    ui::MakeButton(root, "Next", Place::At({1, 0.5f}, {-40, 0}, {130, 200}), ">", colour::Quiet,
                   90);

    // A car still to be downloaded: its picture in its place, the control and the indicator.
    g.picture =
        ui::Panel(root, "Picture", Place::At({0.5f, 0.5f}, {0, 90}, {1024, 512}), Color::white());
    g.picture->sceneObject().SetActive(false);
    g.downloading =
        ObjectOf(ui::Label(root, "Downloading", Place::At({0.5f, 0.5f}, {0, -200}, {800, 80}),
                           Say(text::Downloading), 52, colour::Dim));
    g.downloading->SetActive(false);
    g.download =
        ObjectOf(ui::MakeButton(root, "Download", Place::At({0.5f, 0.5f}, {0, -310}, {420, 110}),
                                Say(text::Download), colour::Primary));
    g.download->SetActive(false);

    ui::Panel(root, "BottomBar", Place::Bottom(170), colour::Bar);
    // The actions on an available car. The garage hides the group while a car still to be
    // downloaded is on show, so neither a stale price nor the last car's choice shows then.
    g.actions = ui::Group(root, "Actions");
    Transform& actions = g.actions->transform();
    g.tuningButton = ObjectOf(ui::MakeButton(
        actions, "Tuning", Place::At({0, 0}, {40, 30}, {360, 110}), Say(text::Tuning)));
    g.select = ObjectOf(ui::MakeButton(actions, "Select", Place::At({0.5f, 0}, {0, 30}, {420, 110}),
                                       Say(text::Select)));
    // Buying shows the price under its caption. The car on show when the garage starts is
    // the chosen one, which is owned: the garage starts with Select and Tuning shown.
    const ui::BuyButton buy = ui::MakeBuyButton(
        actions, "Buy", Place::At({0.5f, 0}, {0, 22}, {420, 130}), Say(text::Buy));
    g.price = buy.price;
    g.buy = ObjectOf(buy.button);
    g.buy->SetActive(false);
    ui::MakeButton(actions, "Play", Place::At({1, 0}, {-40, 30}, {360, 110}), Say(text::Play),
                   colour::Primary, 52);
}

// The level choice, opened by Play.
void BuildLevels(Transform& canvas, Garage& g) {
    Ref<engine::Image> shade = ui::Panel(canvas, "Levels", Place::Fill(), colour::Shade);
    g.levels = ObjectOf(shade);
    g.levels->SetActive(false);
    Transform& panel = shade->transform();
    ui::Panel(panel, "Window", Place::At({0.5f, 0.5f}, {0, 0}, {820, 820}), colour::Window);
    ui::Label(panel, "Title", Place::At({0.5f, 0.5f}, {0, 330}, {760, 100}), Say(text::ChooseDrive),
              60);
    ui::MakeButton(panel, "Drive", Place::At({0.5f, 0.5f}, {0, 180}, {560, 110}),
                   Say(text::TestGround), colour::Primary, 52);
    for (int level = 1; level <= kLevelStarts; ++level)
        ui::MakeButton(panel, "Level " + std::to_string(level),
                       Place::At({0.5f, 0.5f}, {0, 170 - 130.0f * level}, {560, 100}),
                       Say(text::Level, level));
    ui::MakeButton(panel, "Back", Place::At({0.5f, 0.5f}, {0, -340}, {360, 100}), Say(text::Back),
                   colour::Quiet);
}

// The daily reward: the prize row that the reward component lays out, in the panel it opens.
void BuildReward(Transform& canvas, Garage& g) {
    g.reward = ui::Group(canvas, "Reward");
    g.reward->SetActive(false);  // the profile shows it once it is loaded
    Ref<engine::Image> shade =
        ui::Panel(g.reward->transform(), "Panel", Place::Fill(), colour::Shade);
    const Ref<SceneObject> panel = ObjectOf(shade);
    panel->SetActive(false);
    Transform& p = panel->transform();
    ui::Panel(p, "Window", Place::At({0.5f, 0.5f}, {0, 0}, {ui::kCanvasSize.x, 620}),
              colour::Window);
    ui::Label(p, "Title", Place::At({0.5f, 0.5f}, {0, 230}, {1200, 100}), Say(text::DailyReward),
              64);

    // The row of days, from the left, so that the day of the series shows kDayWidth / 2 -
    // 22.5 in from the left edge both before and after the reward shifts the row to it.
    const Ref<SceneObject> row =
        ui::Group(p, "Days",
                  Place{{0, 0.5f},
                        {0, 0.5f},
                        {0, 0.5f},
                        {kDayWidth / 2 - 22.5f, 10},
                        {kDayWidth * float(kDailyPrizes.size()), kDayHeight}});
    CarLibrary& cars = CarLibrary::Current();
    Ref<engine::RectTransform> firstDay;
    for (size_t k = 0; k < kDailyPrizes.size(); ++k) {
        const glm::ivec2 prize = kDailyPrizes[k];
        const bool car = prize.x == 1;
        Ref<engine::Image> day = ui::Panel(row->transform(), "Day " + std::to_string(k + 1),
                                           Place{{0, 0.5f},
                                                 {0, 0.5f},
                                                 {0, 0.5f},
                                                 {kDayWidth * float(k), 0},
                                                 {kDayWidth, kDayHeight}},
                                           colour::Tile);
        Transform& d = day->transform();
        // Children 0 to 3 in this order: the reward takes the veil (child 3) off the days of
        // the series so far.
        ui::Label(d, "Day", Place::At({0.5f, 1}, {0, -16}, {210, 56}), Say(text::Day, int(k) + 1),
                  40, colour::Dim);
        ui::Label(d, "Prize", Place::At({0.5f, 0.5f}, {0, 10}, {210, 90}),
                  car ? cars.Car(prize.y).name : std::to_string(prize.y), car ? 44 : 60,
                  colour::Gold);
        ui::Label(d, "Kind", Place::At({0.5f, 0}, {0, 24}, {210, 56}),
                  Say(car ? text::NewCar : text::Coins), 34, colour::Dim);
        ui::Panel(d, "Veil", Place::Fill(), colour::Veil);
        ui::Panel(d, "Edge", Place{{1, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {4, 0}}, colour::Shade);
        if (k == 0) firstDay = day->GetComponent<engine::RectTransform>();
    }
    ui::MakeButton(p, "Take", Place::At({0.5f, 0.5f}, {0, -230}, {380, 110}), Say(text::Take),
                   colour::Primary);

    g.checkTime = g.reward->AddComponent<CheckTime>();
    CheckTime& reward = *g.checkTime;
    reward.content = row->GetComponent<engine::RectTransform>();
    reward.PanelRewardDay = panel;
    reward.contentElement = firstDay;
    reward.prizeDay = kDailyPrizes;
    reward.money = g.money;
}

// ---- the stage ------------------------------------------------------------------------------

void BuildStage(Garage& g) {
    auto camera = engine::CreateObject("Main Camera");
    camera->tag = "MainCamera";
    camera->transform().SetPosition(kCameraHome);
    camera->transform().LookAt(kCameraLooksAt);
    g.mainCamera = camera->AddComponent<engine::Camera>();
    g.mainCamera->fieldOfView = 38;
    g.mainCamera->clearFlags = engine::CameraClearFlags::SolidColor;
    g.mainCamera->backgroundColor = {0.06f, 0.07f, 0.09f, 1};

    auto sun =
        Lamp("Sun", engine::LightType::Directional, {0, 10, 0}, {1, 0.97f, 0.92f, 1}, 0.55f, 0);
    sun->transform().SetEulerAngles({55, 35, 0});
    // The lamps light the car, bright enough that a black one shows its shape, with a rim
    // light behind for its outline; the stage (floor, podium, walls) takes the sun and the sky
    // only, which keeps the garage quick to draw on a phone-class renderer.
    for (auto lamp :
         {Lamp("Key Light", engine::LightType::Point, {-3.5f, 4.2f, 3.5f}, {1, 0.95f, 0.88f, 1},
               2.4f, 30),
          Lamp("Fill Light", engine::LightType::Point, {4.5f, 3, 2.5f}, {0.75f, 0.85f, 1, 1}, 1.3f,
               28),
          Lamp("Rim Light", engine::LightType::Point, {0.5f, 3.5f, -4.5f}, {1, 1, 1, 1}, 2.2f, 28)})
        lamp->cullingMask = ~(1u << kStageLayer);

    auto stage = engine::CreateObject("Stage");
    Transform* s = &stage->transform();
    Prop("Floor", s, SetPieces::Box(), SetPieces::StageFloor(), {0, -0.05f, 0}, {40, 0.1f, 40});
    Prop("Podium", s, SetPieces::Disc(), SetPieces::Podium(), {0, 0, 0},
         {kPodiumRadius, kPodiumHeight, kPodiumRadius});
    Prop("Back Wall", s, SetPieces::Box(), SetPieces::StageWall(), {0, 3, -9}, {40, 6, 0.3f});
    Prop("Side Wall", s, SetPieces::Box(), SetPieces::StageWall(), {9, 3, 0}, {0.3f, 6, 40});
    Prop("Back Lamp", s, SetPieces::Box(), SetPieces::Lamp(), {0, 4.8f, -8.8f}, {10, 0.12f, 0.1f});
    Prop("Side Lamp", s, SetPieces::Box(), SetPieces::Lamp(), {8.8f, 4.8f, 0}, {0.1f, 0.12f, 10});
}

// ---- the cars ---------------------------------------------------------------------------------

void BuildCars(Garage& g) {
    CarLibrary& library = CarLibrary::Current();

    // The garage controller stands on the podium; the cars stand on it in turn.
    auto showroom = engine::CreateObject("Showroom");
    showroom->transform().SetPosition({0, kPodiumHeight, 0});
    std::vector<CarParts> cars;
    for (int k = 0; k < CarLibrary::kCarCount; ++k)
        cars.push_back(
            library.BuildCar(k, &showroom->transform(), {.active = false, .fittings = true}));

    // The custom wheels: one set of each model per corner, moved onto the car on show.
    auto store = engine::CreateObject("Wheel Store");
    store->transform().SetPosition({0, -5, 0});
    std::vector<Ref<SceneObject>> corners[6];
    for (auto& table : corners)
        table.emplace_back();  // wheel 0 is each car's own
    for (int w = 1; w <= CarLibrary::lenCustomWheel; ++w)
        for (auto& table : corners) {
            Ref<SceneObject> wheel = library.BuildCustomWheel(w, &store->transform());
            wheel->SetActive(false);
            table.push_back(wheel);
        }

    auto catalogueObject = engine::CreateObject("Catalogue");
    catalogueObject->tag = "Data";
    g.catalogue = catalogueObject->AddComponent<DataAsset>();
    DataAsset& d = *g.catalogue;
    d.ButtonDownload = g.download;
    d.ButtonPlay = g.actions;
    d.DownloadText = g.downloading;
    for (const CarParts& car : cars) {
        const CarAssets& a = *car.assets;
        d.cars.push_back(car.root);
        d.priceCar.push_back(a.price);
        d.AutoImage.push_back(CarPictures::Of(a.carIndex));
        // Every car can be fetched as the bundle "<name>.glb" that the build writes, from
        // the bundle base URL the game is given.
        d.AssetURL.push_back(engine::BundleLocation::UrlOf(a.name + ".glb"));
        d.AssetNameAuto.push_back(a.name);
        d.AssetPostion.push_back({0, 0, 0});
        d.MaxMinPosPodveska.push_back(a.MaxMinPosPodveska);
        d.ColorAutoMat.push_back(a.ColorAutoMat);
        d.ColorAutoMat2.push_back(a.ColorAutoMat2);
        d.ColorClassMat.push_back(a.ColorClassMat);
        d.ColorSalonMat.push_back(a.ColorSalonMat);
        d.numberMatStickHood.push_back(car.numberMatStickHood);
        d.numberMatStickGlass.push_back(car.numberMatStickGlass);
        d.HoodMeshRend.push_back(car.HoodMeshRend);
        d.GlassMeshRend.push_back(car.GlassMeshRend);
        d.isSticker.push_back(a.isSticker);
        d.isFlag.push_back(a.isFlag);
        d.moreWheels.push_back(a.moreWheels);
    }
    auto plates = catalogueObject->AddComponent<LoadDataStatic>();
    plates->Znaki = PlateGlyphs::Shared().Znaki();
    plates->dt = g.catalogue;
    plates->textMoney = g.money;

    g.tunSticker->Stick = library.Stickers();
    g.tunSticker->Stcikers = library.Flags();

    // The roof kits of the garage positions the profile keeps them for; a car without one
    // has none to show.
    g.kits = showroom->AddComponent<FlashLightTuning>();
    for (int k = 0; k < kKitPositions; ++k)
        g.kits->FlashLights.push_back(cars.at(k).kit.root);

    WheelChange& w = *g.wheelChange;
    w.lenCustomWheel = CarLibrary::lenCustomWheel;
    w.FL = corners[0], w.FR = corners[1], w.RL = corners[2], w.RR = corners[3];
    w.RL2 = corners[4], w.RR2 = corners[5];
    for (const CarParts& car : cars) {
        w.stockFL.push_back(car.stockFL());
        w.stockFR.push_back(car.stockFR());
        w.stockRL.push_back(car.stockRL());
        w.stockRR.push_back(car.stockRR());
        w.stockRL2.push_back(car.stockRL2());
        w.stockRR2.push_back(car.stockRR2());
        w.StockColorDisk.push_back(car.assets->StockColorDisk);
    }
    w.ColorDisk = library.ColorDisk();

    g.selectCar = showroom->AddComponent<SelectCar>();
    SelectCar& s = *g.selectCar;
    s.Buy = g.buy;
    s.Select = g.select;
    s.Tuning = g.tuningButton;
    s.Data = g.catalogue;
    s.wheelChange = g.wheelChange;
    s.tunSticker = g.tunSticker;
    s.textMoney = g.money;
    s.textPriceCar = g.price;
    s.AutoDemo = g.picture;
}

// ---- wiring -------------------------------------------------------------------------------------

// The button at `path` under the canvas.
Ref<engine::Button> ButtonAt(const Transform& canvas, const char* path) {
    const Transform* t = canvas.Find(path);
    Ref<engine::Button> button = t ? t->sceneObject().GetComponent<engine::Button>() : nullptr;
    if (!button) throw std::logic_error(std::string("the garage has no button ") + path);
    return button;
}

// Every control to the operation it names.
void Wire(const Transform& canvas, const Garage& g) {
    const auto on = [&canvas](const char* path, std::function<void()> action) {
        ButtonAt(canvas, path)->onClick.AddSceneListener(std::move(action));
    };
    const Ref<SelectCar> s = g.selectCar;
    on("Garage/Previous", [s] { s->nextCar(false); });
    on("Garage/Next", [s] { s->nextCar(true); });
    on("Garage/Actions/Buy", [s] { s->BuyResult(); });
    on("Garage/Actions/Select", [s] { s->selectCar(); });
    on("Garage/Download", [s] { s->Download(); });
    on("Garage/AddMoney", [r = g.checkTime] { r->AddMoney(); });
    // Play takes the chosen car: the garage goes back to it before the level choice opens,
    // so a car on show that is not owned never goes into a level.
    on("Garage/Actions/Play", [s, ui = g.ui, levels = g.levels] {
        s->updateSelectCar();
        s->OnSelectCar();
        ui->SetActive(false);
        levels->SetActive(true);
    });

    on("Levels/Drive", [s] { s->StartGame(BuildIndex::LevelHost); });
    // Only levels up to the highest one unlocked start.
    for (int level = 1; level <= kLevelStarts; ++level)
        on(("Levels/Level " + std::to_string(level)).c_str(),
           [s, level] { s->StartLvlXtreme(level - 1); });
    on("Levels/Back", [ui = g.ui, levels = g.levels] {
        levels->SetActive(false);
        ui->SetActive(true);
    });

    on("Reward/Panel/Take", [panel = g.checkTime->PanelRewardDay] { panel->SetActive(false); });
}

}  // namespace

void BuildGarageScene(engine::Scene&) {
    Garage g;
    // The profile comes first: it loads before anything else is created, then shows the
    // garage UI and the daily reward.
    g.profile = engine::CreateObject("Profile")->AddComponent<SaveManager>();

    const Ref<SceneObject> canvas = ui::Canvas("Canvas");
    Transform& ui = canvas->transform();
    BuildGarageUi(ui, g);
    BuildLevels(ui, g);
    GarageWorkshop workshop(ui);
    g.wheelChange = workshop.wheelChange();
    g.tunSticker = workshop.tunSticker();
    BuildReward(ui, g);
    BuildStage(g);
    BuildCars(g);
    Wire(ui, g);
    workshop.Wire({g.ui, g.tuningButton, g.selectCar, g.catalogue, g.mainCamera, g.kits});

    g.profile->Start = g.ui;
    g.profile->reward = g.reward;
}

}  // namespace content
