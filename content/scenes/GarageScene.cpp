#include "content/scenes/GarageScene.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "content/BuildIndex.h"
#include "content/cars/CarLibrary.h"
#include "content/levels/CourseChooser.h"
#include "content/levels/DriftChooser.h"
#include "content/levels/PlayerLevels.h"
#include "content/props/CarNameLabel.h"
#include "content/props/FrameCarOnShow.h"
#include "content/props/ScreenNotice.h"
#include "content/props/SetPieces.h"
#include "content/scenes/GarageShell.h"
#include "content/scenes/GarageWorkshop.h"
#include "content/scenes/SettingsMenu.h"
#include "content/text/PlateGlyphs.h"
#include "content/text/Strings.h"
#include "content/ui/CarPictures.h"
#include "content/ui/Layout.h"
#include "content/ui/Widgets.h"
#include "garage/SelectCar.h"
#include "platform/core/Objects.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Light.h"
#include "platform/graphics/Renderer.h"
#include "platform/net/BundleLocation.h"
#include "platform/storage/Saving.h"
#include "profile/CheckTime.h"
#include "profile/LoadDataStatic.h"
#include "profile/SaveManager.h"
#include "shell/Reflection.h"
#include "showroom/DataAsset.h"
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
// from the front left, three quarters on, framing it between the bars and clear of the
// workshop's columns of controls.
constexpr float kPodiumRadius = 3.6f, kPodiumHeight = 0.12f;
const Vector3 kCameraHome{-4.5f, 1.75f, 5.2f};
const Vector3 kCameraLooksAt{0.4f, 0.62f, -0.1f};
const engine::Rect kCarFrame{520, 200, 880, 640};

// The daily reward's prizes by series day: x the kind (0 money, 1 a car), y the amount or
// the car index. Past the last day the last prize comes again.
const std::vector<glm::ivec2> kDailyPrizes = {{0, 500},  {0, 1000}, {0, 1500}, {0, 2000},
                                              {0, 3000}, {1, 4},    {0, 5000}};
constexpr float kDayWidth = 230, kDayHeight = 300;

// The garage positions whose roof kits the profile keeps (FlashLights).
constexpr int kKitPositions = 6;

// Everything the builders of the parts of the scene hand to each other. The objects that
// controls act on are made before the controls, so every control is wired where it is made.
struct Garage {
    Ref<SaveManager> profile;
    Ref<SceneObject> ui, levels, reward;
    Ref<engine::Text> money;
    Ref<CheckTime> checkTime;
    Ref<engine::Camera> mainCamera;
    Ref<SelectCar> selectCar;
    Ref<FlashLightTuning> kits;
    Ref<DataAsset> catalogue;
    Ref<LoadDataStatic> plates;
    // The cars and the custom wheels (one set of each model per corner) that the workshop's
    // wheel tables list.
    std::vector<CarParts> cars;
    std::vector<Ref<SceneObject>> corners[6];
};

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

// The garage's controls, in its group (made first, so that the workshop and the level choice
// can show and hide it), on the controller, the reward and the workshop made before them.
void BuildGarageUi(Garage& g, const GarageWorkshop& workshop) {
    Transform& root = g.ui->transform();
    const Ref<SelectCar> s = g.selectCar;
    SelectCar& controller = *s;
    DataAsset& d = *g.catalogue;

    ui::Panel(root, "TopBar", Place::Top(ui::kTopBarHeight), colour::Bar);
    ui::Label(root, "CarName", Place::OnTopBar(0.5f, 0, {900, 92}), "", 64)
        ->sceneObject()
        .AddComponent<CarNameLabel>();
    // The money at the right end of the top bar, on its plate, and its "+" beside it.
    ui::Row money({1, 1}, {-30, -(ui::kTopBarHeight - 80) / 2}, 10);
    ui::MakeButton(
        root, "AddMoney", money.Next({90, 80}), "+", [r = g.checkTime] { r->AddMoney(); },
        colour::Positive, 60);
    g.money = ui::MakeMoney(root, 90 + 10);
    controller.textMoney = g.money;
    g.checkTime->money = g.money;

    ui::MakeButton(
        root, "Previous", Place::At({0, 0.5f}, {ui::kEdge, 0}, {130, 200}), "<",
        [s] { s->nextCar(false); }, colour::Quiet, 90);
    ui::MakeButton(
        root, "Next", Place::At({1, 0.5f}, {-ui::kEdge, 0}, {130, 200}), ">",
        [s] { s->nextCar(true); }, colour::Quiet, 90);

    // A car still to be downloaded: its picture in its place, the indicator and the control.
    controller.AutoDemo =
        ui::Panel(root, "Picture", Place::At({0.5f, 0.5f}, {0, 90}, {1024, 512}), Color::white());
    controller.AutoDemo->sceneObject().SetActive(false);
    // A plain text: the download writes its progress over it.
    d.DownloadText =
        ui::ObjectOf(ui::Label(root, "Downloading", Place::At({0.5f, 0.5f}, {0, -200}, {800, 80}),
                               Say(text::Downloading).text(), 52, colour::Dim));
    d.DownloadText->SetActive(false);
    d.ButtonDownload = ui::ObjectOf(ui::MakeButton(
        root, "Download", Place::At({0.5f, 0.5f}, {0, -310}, {420, 110}), Say(text::Download),
        [s] { s->Download(); }, colour::Primary));
    d.ButtonDownload->SetActive(false);

    ui::Panel(root, "BottomBar", Place::Bottom(ui::kBottomBarHeight), colour::Bar);
    // The actions on an available car. The garage hides the group while a car still to be
    // downloaded is on show, so neither a stale price nor the last car's choice shows then.
    d.ButtonPlay = ui::Group(root, "Actions");
    Transform& actions = d.ButtonPlay->transform();
    controller.Tuning =
        ui::ObjectOf(ui::MakeButton(actions, "Tuning", Place::OnBottomBar(0, {360, 110}),
                                    Say(text::Tuning), workshop.Opening()));
    controller.Select =
        ui::ObjectOf(ui::MakeButton(actions, "Select", Place::OnBottomBar(0.5f, {420, 110}),
                                    Say(text::Select), [s] { s->selectCar(); }));
    // Buying shows the price under its caption. The car on show when the garage starts is
    // the chosen one, which is owned: the garage starts with Select and Tuning shown.
    const ui::BuyButton buy =
        ui::MakeBuyButton(actions, "Buy", Place::OnBottomBar(0.5f, {420, 130}), Say(text::Buy),
                          [s] { s->BuyResult(); });
    controller.textPriceCar = buy.price;
    controller.Buy = ui::ObjectOf(buy.button);
    controller.Buy->SetActive(false);
    // The mark of the chosen car, over the middle of the bottom bar.
    controller.Chosen = ui::ObjectOf(ui::Label(
        actions, "Chosen", Place::At({0.5f, 0}, {0, ui::kBottomBarHeight + 10}, {420, 60}),
        Say(text::Chosen), 44, colour::Gold));
    controller.Chosen->SetActive(false);
    // Play takes the chosen car into the level choice.
    ui::MakeButton(
        actions, "Play", Place::OnBottomBar(1, {360, 110}), Say(text::Play),
        [s, ui = g.ui, levels = g.levels] {
            s->BackToChosenCar();
            ui->SetActive(false);
            levels->SetActive(true);
        },
        colour::Primary, 52);
}

// The level choice, opened by Play: the test ground across the top, the modes in two
// columns under it, Back at the foot.
void BuildLevels(Transform& canvas, Garage& g) {
    constexpr Vector2 kWindow{820, 860}, kMode{340, 100};
    constexpr float kGap = 30;
    g.levels = ui::MakeModal(canvas, "Levels", kWindow, Say(text::ChooseDrive), 60);
    Transform& panel = g.levels->transform();
    const Ref<SelectCar> s = g.selectCar;
    ui::Column column({0.5f, 0.5f}, {0, ui::ModalTop(kWindow, 175)}, kGap);
    ui::MakeButton(
        panel, "Drive", column.Next({560, 110}), Say(text::TestGround),
        [s] { s->StartGame(BuildIndex::LevelHost); }, colour::Primary, 52);
    constexpr int kModeRows = 3;
    ui::Grid modes({0.5f, 0.5f}, column.Here(kMode).position, kMode, 2, {24, 24});
    column.Skip(kModeRows * kMode.y + (kModeRows - 1) * 24 + kGap);
    // The level list, with the chosen car.
    ui::MakeButton(panel, "Levels", modes.Next(), Say(text::Levels),
                   [s] { s->StartGame(BuildIndex::LevelList); });
    CourseChooser::Build(canvas, g.levels, modes.Next(), s);
    DriftChooser::Build(canvas, g.levels, modes.Next(), s);
    // The bus run's chooser, with the chosen car.
    ui::MakeButton(panel, "Bus run", modes.Next(), Say(text::BusRun),
                   [s] { s->StartGame(BuildIndex::BusLevels); });
    ui::MakeButton(panel, "Xtreme", modes.Next(), Say(text::Xtreme),
                   [] { engine::SceneManager::LoadScene(BuildIndex::XtremeMenu); });
    ui::MakeButton(panel, "Gun mode", modes.Next(), Say(text::GunMode),
                   [] { engine::SceneManager::LoadScene(BuildIndex::GunGarage); });
    ui::MakeButton(
        panel, "Back", column.Next({360, 100}), Say(text::Back),
        [ui = g.ui, levels = g.levels] {
            levels->SetActive(false);
            ui->SetActive(true);
        },
        colour::Quiet);
    PlayerLevels::Build(panel, s);
}

// The daily reward: the prize row that the reward component lays out, in the panel it opens.
void BuildReward(Transform& canvas, Garage& g) {
    g.reward = ui::Group(canvas, "Reward");
    g.reward->SetActive(false);  // the profile shows it once it is loaded
    const Ref<SceneObject> panel = ui::MakeModal(
        g.reward->transform(), "Panel", {ui::kCanvasSize.x, 620}, Say(text::DailyReward), 64);
    Transform& p = panel->transform();

    // The row of days, from the left, in the middle of the panel until the reward shifts it
    // to the day of the series.
    const float rowWidth = kDayWidth * float(kDailyPrizes.size());
    const Ref<SceneObject> row = ui::Group(p, "Days",
                                           Place{{0, 0.5f},
                                                 {0, 0.5f},
                                                 {0, 0.5f},
                                                 {(ui::kCanvasSize.x - rowWidth) / 2, 10},
                                                 {rowWidth, kDayHeight}});
    CarLibrary& cars = CarLibrary::Current();
    ui::Row days({0, 0.5f}, {0, 0}, 0);
    Ref<engine::RectTransform> firstDay;
    for (size_t k = 0; k < kDailyPrizes.size(); ++k) {
        const glm::ivec2 prize = kDailyPrizes[k];
        const bool car = prize.x == 1;
        Ref<engine::Image> day = ui::Panel(row->transform(), "Day " + std::to_string(k + 1),
                                           days.Next({kDayWidth, kDayHeight}), colour::Tile);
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
    ui::MakeButton(
        p, "Take", Place::At({0.5f, 0.5f}, {0, -230}, {380, 110}), Say(text::Take),
        [panel] { panel->SetActive(false); }, colour::Primary);

    g.checkTime = g.reward->AddComponent<CheckTime>();
    CheckTime& reward = *g.checkTime;
    reward.content = row->GetComponent<engine::RectTransform>();
    reward.PanelRewardDay = panel;
    reward.contentElement = firstDay;
    reward.prizeDay = kDailyPrizes;  // its money label comes with the garage's controls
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
    auto framing = camera->AddComponent<FrameCarOnShow>();
    framing->direction = kCameraLooksAt - kCameraHome;
    framing->frame = kCarFrame;
    GarageShell::AddCameraPan(*framing);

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
    // Its polished top mirrors the car; the mirror plane runs through the top's origin.
    auto top = Prop("Podium Top", s, SetPieces::Disc(), SetPieces::PolishedStage(),
                    {0, kPodiumHeight, 0}, {kPodiumRadius - 0.08f, 0.002f, kPodiumRadius - 0.08f});
    top->AddComponent<Reflection>()->reflectionQuality = ReflectionQuality::Medium;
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
    for (int k = 0; k < CarLibrary::kCarCount; ++k) {
        g.cars.push_back(
            library.BuildCar(k, &showroom->transform(), {.active = false, .fittings = true}));
        // The interior view shows the cabin alone, without the body around it.
        const std::function<void(Transform&)> toCabin = [&](Transform& t) {
            t.sceneObject().layer = FrameCarOnShow::kCabinLayer;
            for (Transform* child : t.children())
                toCabin(*child);
        };
        toCabin(g.cars.back().interior->transform());
    }

    // The custom wheels: one set of each model per corner, moved onto the car on show.
    auto store = engine::CreateObject("Wheel Store");
    store->transform().SetPosition({0, -5, 0});
    for (auto& table : g.corners)
        table.emplace_back();  // wheel 0 is each car's own
    for (int w = 1; w <= CarLibrary::lenCustomWheel; ++w)
        for (auto& table : g.corners) {
            Ref<SceneObject> wheel = library.BuildCustomWheel(w, &store->transform());
            wheel->SetActive(false);
            table.push_back(wheel);
        }

    auto catalogueObject = engine::CreateObject("Catalogue");
    catalogueObject->tag = "Data";
    g.catalogue = catalogueObject->AddComponent<DataAsset>();
    DataAsset& d = *g.catalogue;
    for (const CarParts& car : g.cars) {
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
    g.plates = catalogueObject->AddComponent<LoadDataStatic>();
    g.plates->Znaki = PlateGlyphs::Shared().Znaki();
    g.plates->dt = g.catalogue;

    // The roof kits of the garage positions the profile keeps them for; a car without one
    // has none to show.
    g.kits = showroom->AddComponent<FlashLightTuning>();
    for (int k = 0; k < kKitPositions; ++k)
        g.kits->FlashLights.push_back(g.cars.at(k).kit.root);

    // Its controls, the wheel and sticker tables and the money label come with the UI.
    g.selectCar = showroom->AddComponent<SelectCar>();
    g.selectCar->Data = g.catalogue;
    g.selectCar->levelHost = BuildIndex::LevelHost;
    g.selectCar->carTables.push_back(
        [kits = g.kits](int car, CarPartMap& parts) { return kits->RefitCar(car, parts); });
}

// The workshop's tables of the garage cars' wheels, which the garage controller fits too.
void FillWheelTables(const Garage& g, WheelChange& w) {
    w.FL = g.corners[0], w.FR = g.corners[1], w.RL = g.corners[2], w.RR = g.corners[3];
    w.RL2 = g.corners[4], w.RR2 = g.corners[5];
    for (const CarParts& car : g.cars) {
        w.stockFL.push_back(car.stockFL());
        w.stockFR.push_back(car.stockFR());
        w.stockRL.push_back(car.stockRL());
        w.stockRR.push_back(car.stockRR());
        w.stockRL2.push_back(car.stockRL2());
        w.stockRR2.push_back(car.stockRR2());
        w.StockColorDisk.push_back(car.assets->StockColorDisk);
    }
    w.ColorDisk = CarLibrary::Current().ColorDisk();
}

}  // namespace

void BuildGarageScene(engine::Scene&) {
    Garage g;
    // The profile comes first: it loads before anything else is created, then shows the
    // garage UI and the daily reward.
    g.profile = engine::CreateObject("Profile")->AddComponent<SaveManager>();
    GarageShell::AddStartUp();
    // What the controls act on: the stage and its camera, the cars and the controller.
    BuildStage(g);
    BuildCars(g);

    // The UI: the garage's group first, so that the workshop and the level choice can hide
    // and show it; the daily reward last, drawn over the rest.
    const Ref<SceneObject> canvas = ui::Canvas("Canvas");
    Transform& ui = canvas->transform();
    g.ui = ui::Group(ui, "Garage");
    g.ui->SetActive(false);  // the profile shows it once it is loaded
    BuildLevels(ui, g);
    GarageWorkshop workshop(ui, {g.ui, g.selectCar, g.catalogue, g.mainCamera, g.kits});
    FillWheelTables(g, *workshop.wheelChange());
    g.selectCar->wheelChange = workshop.wheelChange();
    g.selectCar->tunSticker = workshop.tunSticker();
    BuildReward(ui, g);
    BuildGarageUi(g, workshop);
    BuildSettingsMenu(ui, g.ui);
    GarageShell::BuildLinks(g.ui->transform());
    GarageShell::BuildOfflineNotice(ui);
    g.plates->textMoney = g.money;
    g.plates->otherMoneyLabels = {workshop.money()};

    g.profile->Start = g.ui;
    g.profile->reward = g.reward;

    // Progress that cannot be saved (a read-only folder, another game on it) is told on screen.
    ScreenNotice::Create("Notice", [] {
        const auto why = engine::Saving::Problem();
        return why ? std::optional(Say(text::ProgressNotSaved) + ": " + *why) : std::nullopt;
    });
    // So is a download that failed, each time it fails.
    ScreenNotice::Create("Download Notice", [s = g.selectCar] {
        const auto why = s->TakeDownloadFailure();
        return why ? std::optional(Say(text::DownloadFailed) + ": " + *why) : std::nullopt;
    })->once = false;
}

}  // namespace content
