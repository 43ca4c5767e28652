#include "content/levels/DriveUi.h"

#include <string>
#include <vector>

#include "content/levels/Speedometer.h"
#include "content/props/SirenButtons.h"
#include "content/text/Strings.h"
#include "content/ui/Widgets.h"
#include "platform/core/Objects.h"
#include "platform/vehicle/VehicleController.h"

namespace content {

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Transform;
using ui::Place;
namespace colour = ui::colour;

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
void HoldFor(Transform& parent, const char* name, const Place& place, Said caption,
             engine::Color face, void (engine::VehicleController::*hold)(bool)) {
    ui::MakeHoldButton(
        parent, name, place, std::move(caption), [hold] { (PlayerCar().*hold)(true); },
        [hold] { (PlayerCar().*hold)(false); }, face, 52);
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
        std::string name;
        Said caption;
        int button;  // what the kit takes
    };
    std::vector<Item> items = {{"Lights", Say(text::Flashing), 5}, {"Siren", Say(text::Siren), 4}};
    for (int horn = 1; horn <= 4; ++horn)
        items.push_back({"Horn " + std::to_string(horn), Say(text::Horn, horn), horn - 1});
    for (size_t k = 0; k < items.size(); ++k) {
        const Ref<engine::Button> button = ui::MakeButton(
            g, items[k].name, Place::At({1, 0}, {-40, 850 - 100.0f * float(k)}, {200, 88}),
            items[k].caption, [buttons, press = items[k].button] { buttons->Press(press); },
            k < 2 ? colour::Secondary : colour::Quiet, 36);
        // The lights and the siren show on their faces whether they are on.
        if (k < 2)
            (k == 0 ? buttons->lightsFace : buttons->sirenFace) =
                button->sceneObject().GetComponent<engine::Image>();
    }
}

// A caption on the right with its number beside it; returns the number.
Ref<engine::Text> Tally(Transform& drive, const char* name, const Phrase& caption, float y) {
    ui::Label(drive, std::string(name) + " Caption", Place::At({1, 1}, {-200, y}, {260, 56}),
              Say(caption), 34, colour::Dim, engine::TextAnchor::MiddleRight);
    return ui::Label(drive, name, Place::At({1, 1}, {-40, y}, {150, 56}), "0", 40, colour::Gold,
                     engine::TextAnchor::MiddleLeft);
}

}  // namespace

void BuildDriftLabels(Transform& drive, StartGame& setUp) {
    const Ref<SceneObject> group =
        ui::Group(drive, "Drift", Place::At({0.5f, 1}, {0, -170}, {700, 150}));
    group->SetActive(false);
    setUp.DriftText = group;
    setUp.DriftPoints =
        ui::Label(group->transform(), "Points", Place::At({0.5f, 1}, {0, 0}, {700, 100}), "", 84);
    setUp.DriftTextX = ui::Label(group->transform(), "Multiplier",
                                 Place::At({0.5f, 0}, {0, 0}, {300, 56}), "", 44, colour::Gold);
    setUp.DriftPointsTotal = Tally(drive, "DriftTotal", text::DriftTotal, -100);
    setUp.DriftMoney = Tally(drive, "DriftMoney", text::DriftEarned, -160);
    // The counter's colours as a drift grows: warm to hot, then cool.
    setUp.colorDrift = {{1, 0.9f, 0.3f, 1}, {1, 0.7f, 0.2f, 1}, {1, 0.5f, 0.1f, 1},
                        {1, 0.3f, 0.2f, 1}, {1, 0.2f, 0.5f, 1}, {0.9f, 0.3f, 1, 1},
                        {0.5f, 0.4f, 1, 1}, {0.3f, 0.7f, 1, 1}, {0.3f, 1, 0.8f, 1},
                        {0.5f, 1, 0.3f, 1}};
}

// The driving UI: the level's game controller, which the set-up shows once the car is built.

Ref<SceneObject> BuildDriveUi(const DriveControls& controls, ui::Action toGarage,
                              const Phrase& hint) {
    const Ref<SceneObject> canvas = ui::Canvas("Canvas");
    const Ref<SceneObject> drive = ui::Group(canvas->transform(), "Drive");
    drive->SetActive(false);
    Transform& d = drive->transform();
    ui::Label(d, "Hint", Place::At({0.5f, 1}, {0, -30}, {1100, 60}), Say(hint), 36, colour::Ink);
    // The speed of the car, at the bottom between the steering and the pedals.
    const Ref<engine::Text> speed = ui::Label(d, "Speed", Place::At({0.5f, 0}, {0, 50}, {420, 90}),
                                              "0 " + Say(text::KmH), 64, colour::Ink);
    const Ref<Speedometer> speedometer = speed->sceneObject().AddComponent<Speedometer>();
    speedometer->label = speed;
    speedometer->unit = Say(text::KmH);
    if (controls.garage) {
        ui::MakeButton(d, "Garage", Place::At({0, 1}, {40, -30}, {320, 100}), Say(text::Garage),
                       std::move(toGarage), colour::Quiet);
    }

    using engine::VehicleController;
    if (controls.steering) {
        HoldFor(d, "Left", Place::At({0, 0}, {40, 40}, {200, 200}), "<", colour::Quiet,
                &VehicleController::SetLeftHeld);
        HoldFor(d, "Right", Place::At({0, 0}, {270, 40}, {200, 200}), ">", colour::Quiet,
                &VehicleController::SetRightHeld);
    }
    if (controls.pedals) {
        HoldFor(d, "Brake", Place::At({1, 0}, {-270, 40}, {200, 200}), Say(text::Brake),
                colour::Secondary, &VehicleController::SetBrakeHeld);
        HoldFor(d, "Gas", Place::At({1, 0}, {-40, 40}, {200, 260}), Say(text::Gas), colour::Primary,
                &VehicleController::SetThrottleHeld);
    }
    if (controls.kit) BuildSirenButtons(d);
    return drive;
}

}  // namespace content
