#include "content/scenes/LevelHostScene.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/BuildIndex.h"
#include "content/cars/CarLibrary.h"
#include "content/props/ChaseCamera.h"
#include "content/props/SetPieces.h"
#include "content/props/SirenButtons.h"
#include "content/text/Strings.h"
#include "content/ui/Widgets.h"
#include "levels/SetStickAndFlag.h"
#include "levels/StartGame.h"
#include "platform/core/Objects.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Light.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/vehicle/VehicleController.h"

namespace content {

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;
using ui::Place;
namespace colour = ui::colour;

// Where the car appears: on the ground in the middle, facing the ramps.
const Vector3 kSpawn{0, 0.2f, 0};
constexpr float kSpawnHeading = 0;

// A static piece of the test ground: a mesh, its material and a collider of its shape.
Ref<SceneObject> Piece(std::string name, const std::shared_ptr<engine::Mesh>& mesh,
                       std::shared_ptr<engine::Material> material, Vector3 position, Vector3 scale,
                       float heading = 0) {
    Ref<SceneObject> o = SetPieces::Show(std::move(name), nullptr, mesh, std::move(material));
    Transform& t = o->transform();
    t.SetPosition(position);
    t.SetRotation(engine::AngleAxis(heading, engine::Vec3::up));
    t.SetLocalScale(scale);
    auto collider = o->AddComponent<engine::MeshCollider>();
    collider->sharedMesh = mesh;
    collider->convex = true;
    return o;
}

void BuildGround() {
    auto sun = engine::CreateObject("Sun")->AddComponent<engine::Light>();
    sun->type = engine::LightType::Directional;
    sun->color = {1, 0.96f, 0.88f, 1};
    sun->intensity = 1;
    sun->transform().SetEulerAngles({48, -35, 0});

    auto ground = SetPieces::Show("Ground", nullptr, SetPieces::Ground(), SetPieces::Asphalt());
    auto floor = ground->AddComponent<engine::BoxCollider>();
    floor->size = {SetPieces::kGroundSize, 1, SetPieces::kGroundSize};
    floor->center = {0, -0.5f, 0};

    // Ramps of three sizes ahead and to the sides of the start, and a wall to drive into.
    Piece("Ramp", SetPieces::Wedge(), SetPieces::Stripes(), {0, 0, 28}, {6, 1.4f, 10});
    Piece("Big Ramp", SetPieces::Wedge(), SetPieces::Stripes(), {30, 0, 12}, {8, 2.4f, 16}, 90);
    Piece("Kicker", SetPieces::Wedge(), SetPieces::Stripes(), {-24, 0, 18}, {4, 0.6f, 4}, -90);
    Piece("Crash Wall", SetPieces::Box(), SetPieces::Concrete(), {0, 1.25f, 70}, {24, 2.5f, 1.2f});
    // The pen round the ground.
    constexpr float kPen = 110, kWallHeight = 2.5f;
    Piece("Wall North", SetPieces::Box(), SetPieces::Concrete(), {0, kWallHeight / 2, kPen},
          {2 * kPen, kWallHeight, 1});
    Piece("Wall South", SetPieces::Box(), SetPieces::Concrete(), {0, kWallHeight / 2, -kPen},
          {2 * kPen, kWallHeight, 1});
    Piece("Wall East", SetPieces::Box(), SetPieces::Concrete(), {kPen, kWallHeight / 2, 0},
          {1, kWallHeight, 2 * kPen});
    Piece("Wall West", SetPieces::Box(), SetPieces::Concrete(), {-kPen, kWallHeight / 2, 0},
          {1, kWallHeight, 2 * kPen});
}

// The car the level built: the object tagged "Player", found when a control is used.
engine::VehicleController& PlayerCar() {
    const Ref<SceneObject> car = SceneObject::FindWithTag("Player");
    if (!car) throw engine::MissingReference("no car tagged Player");
    const auto vehicle =
        car->transform().root().sceneObject().GetComponent<engine::VehicleController>();
    if (!vehicle) throw engine::MissingReference("the player's car has no VehicleController");
    return *vehicle;
}

// A hold control that holds one of the car's pedals or steering directions while pressed.
void HoldFor(Transform& parent, const char* name, const Place& place, std::string caption,
             engine::Color face, void (engine::VehicleController::*hold)(bool)) {
    const Ref<engine::HoldButton> control =
        ui::MakeHoldButton(parent, name, place, std::move(caption), face, 52);
    control->onPress.AddSceneListener([hold] { (PlayerCar().*hold)(true); });
    control->onRelease.AddSceneListener([hold] { (PlayerCar().*hold)(false); });
}

// The roof kit's buttons, in a column on the right above the pedals, from the top: the lights,
// the siren and the four horns; shown for a car with a fitted kit.
void BuildSirenButtons(Transform& drive) {
    const Ref<SceneObject> group = ui::Group(drive, "Siren");
    Transform& g = group->transform();
    const Ref<SirenButtons> buttons = group->AddComponent<SirenButtons>();
    ui::Label(g, "Hint", Place::At({0.5f, 1}, {0, -96}, {1100, 50}), Say(text::KitHint), 32,
              colour::Ink);
    struct Item {
        std::string name, caption;
        int button;  // what the kit takes
    };
    std::vector<Item> items = {{"Lights", Say(text::Flashing), 5}, {"Siren", Say(text::Siren), 4}};
    for (int horn = 1; horn <= 4; ++horn)
        items.push_back({"Horn " + std::to_string(horn), Say(text::Horn, horn), horn - 1});
    for (size_t k = 0; k < items.size(); ++k) {
        const Ref<engine::Button> button = ui::MakeButton(
            g, items[k].name, Place::At({1, 0}, {-40, 850 - 100.0f * float(k)}, {200, 88}),
            items[k].caption, k < 2 ? colour::Secondary : colour::Quiet, 36);
        button->onClick.AddSceneListener(
            [buttons, press = items[k].button] { buttons->Press(press); });
    }
}

// The driving UI: the level's game controller, which the set-up shows once the car is built.
Ref<SceneObject> BuildDriveUi(const Ref<StartGame>& setUp) {
    const Ref<SceneObject> canvas = ui::Canvas("Canvas");
    const Ref<SceneObject> drive = ui::Group(canvas->transform(), "Drive");
    drive->SetActive(false);
    Transform& d = drive->transform();
    ui::Label(d, "Hint", Place::At({0.5f, 1}, {0, -30}, {1100, 60}), Say(text::DriveHint), 36,
              colour::Ink);
    const Ref<engine::Button> garage = ui::MakeButton(
        d, "Garage", Place::At({0, 1}, {40, -30}, {320, 100}), Say(text::Garage), colour::Quiet);
    garage->onClick.AddSceneListener([setUp] { setUp->loadScene(BuildIndex::Garage); });

    using engine::VehicleController;
    HoldFor(d, "Left", Place::At({0, 0}, {40, 40}, {200, 200}), "<", colour::Quiet,
            &VehicleController::SetLeftHeld);
    HoldFor(d, "Right", Place::At({0, 0}, {270, 40}, {200, 200}), ">", colour::Quiet,
            &VehicleController::SetRightHeld);
    HoldFor(d, "Brake", Place::At({1, 0}, {-270, 40}, {200, 200}), Say(text::Brake),
            colour::Secondary, &VehicleController::SetBrakeHeld);
    HoldFor(d, "Gas", Place::At({1, 0}, {-40, 40}, {200, 260}), Say(text::Gas), colour::Primary,
            &VehicleController::SetThrottleHeld);
    BuildSirenButtons(d);
    return drive;
}

}  // namespace

void BuildLevelHostScene(engine::Scene&) {
    CarLibrary& library = CarLibrary::Current();
    const Ref<StartGame> setUp = engine::CreateObject("Set-up")->AddComponent<StartGame>();
    BuildGround();

    auto camera = engine::CreateObject("Main Camera");
    camera->tag = "MainCamera";
    camera->transform().SetPosition(kSpawn + Vector3{0, 2.8f, -7.5f});
    auto view = camera->AddComponent<engine::Camera>();
    view->fieldOfView = 55;
    view->farClipPlane = 600;
    camera->AddComponent<ChaseCamera>();

    StartGame& s = *setUp;
    s.GameControler = BuildDriveUi(setUp);
    // The car templates: every car as it drives, its look on the same materials as the
    // garage's car, so the stored look shows.
    for (int k = 0; k < CarLibrary::kCarCount; ++k) {
        const CarParts car = library.BuildCar(
            k, nullptr, {.asTemplate = true, .driving = true, .active = false, .fittings = true});
        car.root->tag = car.body->tag = "Player";
        auto decals = car.root->AddComponent<SetStickAndFlag>();
        decals->MeshRendHood = car.HoodMeshRend;
        decals->MeshRendGlass = car.GlassMeshRend;
        decals->iStick = car.numberMatStickHood;
        decals->iFlag = car.numberMatStickGlass;
        s.auto_.push_back(car.root);
        s.ColorGlassMat.push_back(car.assets->ColorClassMat);
        s.ColorAutoMat.push_back(car.assets->ColorAutoMat);
    }
    for (int w = 1; w <= CarLibrary::lenCustomWheel; ++w)
        s.wheels.push_back(library.BuildCustomWheel(w, nullptr, true));
    s.matStickers = library.Stickers();
    s.matFlags = library.Flags();
    s.pos = kSpawn;
    s.angle = kSpawnHeading;
}

}  // namespace content
