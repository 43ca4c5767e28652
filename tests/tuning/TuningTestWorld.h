#pragma once
// The garage fixture with the tuning workshop in it: every tuning panel wired as the garage
// scene wires it, the plate-character materials published by LoadDataStatic, and on every
// car (garage object and level template) the things the workshop changes:
//
//   Car k               [0] Body > [3] Roof kit (cars with a kit: 0, 1 and 3)
//                                    Lamp unit 1 (siren1): far lights red and blue
//                                    Lamp unit 2 (siren2): near lights red and blue
//                       [4] PlateFront, [5] PlateBack > Plate: ten material slots each, a
//                           trigger box and NumberDead; SelectNumber on the car draws them
//
// In the level the kit carries SirenSystem with its lamp materials (driven through
// "_EmissionColor"), its four lights, its lamp units, a looping siren and four horns.
// Money and the prices are round numbers that add up distinctly.
#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/graphics/Light.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "profile/LoadDataStatic.h"
#include "tests/garage/GarageTestWorld.h"
#include "tuning/DeadFlashLight.h"
#include "tuning/FlashLightTuning.h"
#include "tuning/NumberDead.h"
#include "tuning/OnOffTuning.h"
#include "tuning/SelectNumber.h"
#include "tuning/SetStickFlagUI.h"
#include "tuning/SetTun.h"
#include "tuning/SirenSystem.h"
#include "tuning/TunColor.h"
#include "tuning/TunPodveska.h"
#include "tuning/TunTonirovka.h"
#include "tuning/UISelectNumber.h"
#include "tuning/UIUpdateTonirovka.h"

namespace tuning_test {

using namespace garage_test;
using engine::Color;
using engine::Light;
using engine::Text;

// The plate alphabet: Latin A, then the Cyrillic plate letters.
inline const std::vector<std::string> kAlphabet = {"A", "В", "Е", "К", "М", "Н",
                                                   "О", "Р", "С", "Т", "Х", "У"};

// What the workshop changes on one car object.
struct TuningCar {
    // Sits on the car's root object and is given both plate renderers below.
    Ref<SelectNumber> plates;
    std::array<Ref<MeshRenderer>, 2> plate;  // front, back
    Ref<SceneObject> kit, unit1, unit2;      // null on a car without a kit
};

// The lamp materials of a car's kit, shared by its garage object and its level template.
struct KitAssets {
    // Because the materials are shared, the siren's changes in a level can be read from here
    // through Emission.
    MaterialPtr red, blue;
};

// References to the workshop's objects, filled by DesignGarage and empty before it has run. The
// panels and buy buttons are plain scene objects, so a test reads their state with activeSelf.
struct Workshop {
    // Paint.
    Ref<TunColor> paint;
    Ref<SceneObject> paintPanel, paintBuy;
    Ref<Text> paintPrice;
    Ref<engine::Slider> metallic;
    Ref<engine::Image> metallicImage;
    Ref<engine::ColorPicker> picker, picker2;
    Ref<engine::Camera> interiorCamera;
    // Stickers and flags.
    Ref<SceneObject> stickPanel, stickBuy, stickList, flagList;
    // Suspension.
    Ref<TunPodveska> suspension;
    Ref<SceneObject> suspensionPanel, suspensionBuy;
    Ref<engine::Camera> sideCamera;
    // Tint.
    Ref<TunTonirovka> tint;
    Ref<SceneObject> tintPanel, tintBuy;
    Ref<engine::Slider> tintSlider;
    // Menus.
    Ref<SceneObject> stickerMenu, stickEntry, flagEntry, tuningMenu;
    // The position in this list is the entry's number in the menu, so the order matters.
    std::vector<Ref<SceneObject>> menuEntries;
    Ref<OnOffTuning> back;
    Ref<SceneObject> carPanel, mainPanel;
    // Plates.
    Ref<UISelectNumber> plateEditor;
    Ref<SceneObject> platePanel, plateBuy;
    Ref<engine::InputField> region;
    std::vector<Ref<Text>> plateText;
    // Light kit.
    Ref<FlashLightTuning> kits;
    Ref<SceneObject> kitPanel, kitAdd, kitDel;
};

class TuningTestWorld : public GarageTestWorld {
public:
    static constexpr int kBodyPrice = 1000, kInteriorPrice = 600, kMetallicPrice = 300;
    static constexpr int kStickerPrice = 200, kFlagPrice = 250;
    static constexpr int kSuspensionPrice = 700, kTintPrice = 350, kPlatePrice = 500;
    // Not exact in binary, so adding it again and again drifts slightly from round heights.
    static constexpr float kStep = 0.05f;
    static constexpr float kTimeSiren = 0.5f;

    // Read while the cars are being designed, so a test that wants other kits has to change it
    // before OpenAt or DriveAt.
    std::set<int> withKit = {0, 1, 3};
    std::vector<MaterialPtr> znaki;        // the 24 plate-character materials
    std::vector<MaterialPtr> secondPaint;  // by car index; only car 4 has one
    std::vector<KitAssets> kitAssets;      // by car index
    // Fills the plate slots at first, so a slot that has been given a character can be told from
    // one that has not.
    MaterialPtr blankPlate = NewMaterial("Blank plate");
    std::vector<TuningCar> garageCars;      // by car index
    std::vector<TuningCar> levelTemplates;  // by car index
    Workshop shop;
    // Kept here as well as in the engine, so a test can script the same source the game code
    // reads.
    std::shared_ptr<engine::ScriptedInput> input = std::make_shared<engine::ScriptedInput>();

    // The options are moved into the base class, so the body reads its member `options` and no
    // longer the parameter.
    explicit TuningTestWorld(GarageOptions o = {}) : GarageTestWorld(std::move(o)) {
        engine::Input::SetSource(input);
        for (int n = 0; n < 24; ++n)
            znaki.push_back(NewMaterial("Znak" + std::to_string(n)));
        for (int k = 0; k < options.cars; ++k) {
            // The other cars get a null entry, which keeps the list's index equal to the car's.
            secondPaint.push_back(k == 4 ? NewMaterial("Paint2 4") : nullptr);
            KitAssets kit{NewMaterial("Red lamp " + std::to_string(k)),
                          NewMaterial("Blue lamp " + std::to_string(k))};
            // Gives the emission a known start value, so it can be read before a siren has touched
            // the material.
            kit.red->SetColor("_EmissionColor", Color::white());
            kit.blue->SetColor("_EmissionColor", Color::white());
            kitAssets.push_back(kit);
        }
    }

    // The garage at position `at` (the plates follow it too), after `before` has changed
    // the profile; the money label is the one the workshop's purchases refresh.
    void OpenAt(int at, const std::function<void(SaveManager&)>& before = {}) {
        // Both positions are set before the garage opens, so code that reads them during start-up
        // already sees the chosen car. They are static and keep their values until the next
        // opening changes them.
        SelectCar::i = at;
        StaticVar::iNumber = at;
        OpenGarage(before);
    }

    // The level with the car at garage position `at`.
    void DriveAt(int at) {
        // A level takes its car from a different variable than the garage, while the plate
        // position is shared by both.
        BAS_StaticVar::selectCar = at;
        StaticVar::iNumber = at;
        OpenLevel();
    }

    // The kit of the car the level built, and its siren system.
    Ref<SirenSystem> levelSiren() const {
        // The siren system is on the kit below the body and not on the car's root, hence the
        // search through the children. A car outside withKit has none to find.
        return levelCar()->GetComponentInChildren<SirenSystem>(true);
    }

    static Color Emission(const MaterialPtr& m) { return m->GetColor("_EmissionColor"); }

protected:
    // Handles one car in one of its two forms, a garage object or a level template, and records
    // the result in the matching list at index k.
    void DesignCar(FixtureCar& car, int k, bool asTemplate) override {
        TuningCar out;
        Transform& root = car.root->transform();
        for (int side = 0; side < 2; ++side) {
            // The plate holders move with the body's height; the plates sit on them.
            Transform& holder = root.GetChild(4 + side);
            auto plate = asTemplate ? engine::CreateTemplate("Plate", &holder)
                                    : engine::CreateObject("Plate", &holder);
            plate->transform().SetLocalPosition({0, 0.4f, side ? -2.1f : 2.1f});
            out.plate[side] = plate->AddComponent<MeshRenderer>();
            // The slots start with the same material pointer; drawing a character replaces the
            // pointer in its slot and leaves the blank material as it is.
            out.plate[side]->sharedMaterials.assign(10, blankPlate);
            auto box = plate->AddComponent<engine::BoxCollider>();
            box->size = {0.5f, 0.12f, 0.02f};
            box->isTrigger = true;
            plate->AddComponent<NumberDead>();
        }
        out.plates = car.root->AddComponent<SelectNumber>();
        // Front first, then back, the same order as in TuningCar.
        out.plates->matMesh = {out.plate[0], out.plate[1]};

        // Has to come before `out` is copied into the list, because BuildKit fills in the kit and
        // its two units there.
        if (withKit.count(k)) BuildKit(car, k, asTemplate, out);
        std::vector<TuningCar>& cars = asTemplate ? levelTemplates : garageCars;
        // Resizing to the same length on later calls keeps the cars already recorded, so they may
        // be designed in any order as long as k is below options.cars.
        cars.resize(options.cars);
        cars[k] = out;
    }

    void DesignGarage() override {
        shop = {};
        Transform* ui = &garage.ui->transform();
        auto catalogue = garage.data;
        for (int k = 0; k < options.cars; ++k)
            catalogue->ColorAutoMat2.at(k) = secondPaint[k];

        auto publish = engine::CreateObject("Load data")->AddComponent<LoadDataStatic>();
        publish->Znaki = znaki;
        publish->dt = catalogue;
        publish->textMoney = garage.money;

        // Paint.
        shop.paintPanel = Panel("Paint panel", ui);
        shop.paintBuy = Button("Buy paint", shop.paintPanel);
        shop.paintPrice = Label("Paint price", shop.paintPanel);
        shop.metallic = engine::CreateObject("Metallic", &shop.paintPanel->transform())
                            ->AddComponent<engine::Slider>();
        shop.metallicImage = engine::CreateObject("Metallic image", &shop.paintPanel->transform())
                                 ->AddComponent<engine::Image>();
        shop.picker = engine::CreateObject("Picker", &shop.paintPanel->transform())
                          ->AddComponent<engine::ColorPicker>();
        shop.picker2 = engine::CreateObject("Picker 2", &shop.paintPanel->transform())
                           ->AddComponent<engine::ColorPicker>();
        shop.interiorCamera =
            engine::CreateObject("Interior camera")->AddComponent<engine::Camera>();
        shop.interiorCamera->SetEnabled(false);
        TunColor& paint = *(shop.paint = engine::CreateObject("Paint")->AddComponent<TunColor>());
        paint.priceText = shop.paintPrice;
        paint.SliderMetallic = shop.metallic;
        paint.ImageSlider = shop.metallicImage;
        paint.ButBuy = shop.paintBuy;
        paint.TunPan = garage.tunPan;
        paint.tunColorPan = shop.paintPanel;
        paint.data = catalogue;
        paint.colorPicker = shop.picker;
        paint.colorPicker2 = shop.picker2;
        paint.camMain = garage.mainCamera;
        paint.cameraHelp = shop.interiorCamera;
        paint.price1 = kBodyPrice;
        paint.price2 = kInteriorPrice;
        paint.price3 = kMetallicPrice;

        // Stickers and flags: the garage's sticker panel component gets its controls.
        shop.stickPanel = Panel("Sticker list panel", ui);
        shop.stickBuy = Button("Buy sticker", shop.stickPanel);
        shop.stickList = Panel("Stickers", &shop.stickPanel->transform());
        shop.flagList = Panel("Flags", &shop.stickPanel->transform());
        TunSticker& sticker = *garage.tunSticker;
        sticker.ButBuy = shop.stickBuy;
        sticker.TunPan = garage.tunPan;
        sticker.tunStickPan = shop.stickPanel;
        sticker.price1 = kStickerPrice;
        sticker.price2 = kFlagPrice;
        sticker.ScrolViewFlag = shop.flagList;
        sticker.ScrolViewStick = shop.stickList;

        // Suspension.
        shop.suspensionPanel = Panel("Suspension panel", ui);
        shop.suspensionBuy = Button("Buy suspension", shop.suspensionPanel);
        shop.sideCamera = engine::CreateObject("Side camera")->AddComponent<engine::Camera>();
        shop.sideCamera->SetEnabled(false);
        TunPodveska& suspension =
            *(shop.suspension = engine::CreateObject("Suspension")->AddComponent<TunPodveska>());
        suspension.price = kSuspensionPrice;
        suspension.ButBuy = shop.suspensionBuy;
        suspension.TunPan = garage.tunPan;
        suspension.tunPodveskaPan = shop.suspensionPanel;
        suspension.cof = kStep;
        suspension.main = garage.mainCamera;
        suspension.camera2 = shop.sideCamera;

        // Tint: the slider's panel passes it on while open.
        shop.tintPanel = Panel("Tint panel", ui);
        shop.tintBuy = Button("Buy tint", shop.tintPanel);
        shop.tintSlider = engine::CreateObject("Tint", &shop.tintPanel->transform())
                              ->AddComponent<engine::Slider>();
        TunTonirovka& tint =
            *(shop.tint = engine::CreateObject("Tint shop")->AddComponent<TunTonirovka>());
        tint.Data = catalogue;
        tint.price = kTintPrice;
        tint.ButBuy = shop.tintBuy;
        tint.TunPan = garage.tunPan;
        tint.tunTonirovkaPan = shop.tintPanel;
        auto tintUi = shop.tintPanel->AddComponent<UIUpdateTonirovka>();
        tintUi->Ton = shop.tint;
        tintUi->Slider = shop.tintSlider;

        // Menus.
        shop.tuningMenu = Panel("Tuning menu", ui);
        for (int e = 0; e < 8; ++e)  // entry 4 stickers and flags, entry 7 the light kit
            shop.menuEntries.push_back(
                engine::CreateObject("Entry " + std::to_string(e), &shop.tuningMenu->transform()));
        shop.tuningMenu->AddComponent<SetTun>()->tun = shop.menuEntries;
        shop.stickerMenu = Panel("Sticker menu", ui);
        shop.stickEntry = engine::CreateObject("Sticker entry", &shop.stickerMenu->transform());
        shop.flagEntry = engine::CreateObject("Flag entry", &shop.stickerMenu->transform());
        auto entries = shop.stickerMenu->AddComponent<SetStickFlagUI>();
        entries->stick = shop.stickEntry;
        entries->flag = shop.flagEntry;
        shop.carPanel = Panel("Car panel", ui);
        shop.mainPanel = Panel("Main panel", ui);
        shop.back = engine::CreateObject("Tuning back")->AddComponent<OnOffTuning>();
        shop.back->PanAuto = shop.carPanel;
        shop.back->PanMain = shop.mainPanel;

        // Plates.
        shop.platePanel = Panel("Plate panel", ui);
        shop.plateBuy = Button("Buy plate", shop.platePanel);
        shop.region = engine::CreateObject("Region", &shop.platePanel->transform())
                          ->AddComponent<engine::InputField>();
        shop.region->contentType = engine::InputField::ContentType::IntegerNumber;
        UISelectNumber& editor =
            *(shop.plateEditor = shop.platePanel->AddComponent<UISelectNumber>());
        for (int k = 0; k < 6; ++k)
            shop.plateText.push_back(Label("Character " + std::to_string(k), shop.platePanel));
        editor.ButBuy = shop.plateBuy;
        editor.TunPan = garage.tunPan;
        editor.tunNumberPan = shop.platePanel;
        editor.sum = kPlatePrice;
        editor.letter = kAlphabet;
        editor.input = shop.region;
        editor.tZ = shop.plateText;
        shop.region->onValueChanged.AddSceneListener(
            [plates = shop.plateEditor](const std::string&) { plates->changeInput(); });

        // Light kit.
        shop.kitPanel = Panel("Kit panel", ui);
        shop.kitAdd = Button("Fit kit", shop.kitPanel);
        shop.kitDel = Button("Remove kit", shop.kitPanel);
        FlashLightTuning& kits =
            *(shop.kits = engine::CreateObject("Kits")->AddComponent<FlashLightTuning>());
        for (int at = 0; at < 6; ++at)
            kits.FlashLights.push_back(garageCars.at(at).kit);
        kits.butAdd = shop.kitAdd;
        kits.butDel = shop.kitDel;
        shop.tuningMenu->GetComponent<SetTun>()->kits = shop.kits;
    }

private:
    // Creates the object hidden, as panels are until something opens them.
    static Ref<SceneObject> Panel(const std::string& name, Transform* parent) {
        auto panel = engine::CreateObject(name, parent);
        panel->SetActive(false);
        return panel;
    }
    // Starts hidden like a panel, so a visible button proves that the tested code showed it. There
    // is nothing to click; the tests call the purchase methods directly.
    static Ref<SceneObject> Button(const std::string& name, const Ref<SceneObject>& panel) {
        return Panel(name, &panel->transform());
    }
    static Ref<Text> Label(const std::string& name, const Ref<SceneObject>& panel) {
        return engine::CreateObject(name, &panel->transform())->AddComponent<Text>();
    }

    // Adds the kit's objects to the car and reports them through `out`. The lamps and trigger
    // boxes are made for both forms of the car, the siren and its sounds only for the level
    // template.
    void BuildKit(FixtureCar& car, int k, bool asTemplate, TuningCar& out) {
        // Keeps the whole kit in one form, since a template car needs template children and a
        // garage car ordinary objects.
        auto make = [asTemplate](std::string name, Transform* parent) {
            return asTemplate ? engine::CreateTemplate(std::move(name), parent)
                              : engine::CreateObject(std::move(name), parent);
        };
        // The kit hangs on the body and not on the root, so it rises and sinks with the suspension
        // height.
        out.kit = make("Roof kit", &car.body->transform());
        out.kit->transform().SetLocalPosition({0, 1.4f, -0.3f});
        out.unit1 = make("Lamp unit 1", &out.kit->transform());
        out.unit2 = make("Lamp unit 2", &out.kit->transform());
        Ref<Light> lights[4];
        const char* names[4] = {"Red near", "Blue near", "Red far", "Blue far"};
        for (int n = 0; n < 4; ++n) {
            // The first two lights are the near ones and go on unit 2, the last two are the far
            // ones and go on unit 1. For n = 2, \"Red far\" ends up on unit 1.
            lights[n] = make(names[n], &(n < 2 ? out.unit2 : out.unit1)->transform())
                            ->AddComponent<Light>();
            lights[n]->range = 7;
        }
        for (const Ref<SceneObject>& unit : {out.unit1, out.unit2}) {
            auto box = unit->AddComponent<engine::BoxCollider>();
            box->size = {0.3f, 0.1f, 0.2f};
            // A trigger reports contacts without pushing other bodies, so the lamp units do not
            // disturb how the car moves.
            box->isTrigger = true;
            unit->AddComponent<DeadFlashLight>();
        }
        if (!asTemplate) return;  // the garage shows the kit; it runs in a level

        // Captures by reference, which is fine because it is called only before BuildKit returns.
        auto source = [&](const std::string& name, float length, bool loop) {
            auto s = make(name, &out.kit->transform())->AddComponent<engine::AudioSource>();
            s->clip = std::make_shared<engine::AudioClip>(name, length);
            // Keeps the sounds silent when the car appears, so one that plays has been started by
            // the siren system.
            s->playOnAwake = false;
            s->loop = loop;
            return s;
        };
        SirenSystem& siren = *out.kit->AddComponent<SirenSystem>();
        siren.iCar = k;
        siren.Red = kitAssets[k].red;
        siren.Blue = kitAssets[k].blue;
        // The numbering crosses over: lightRed and lightBlue are the near lamps on unit 2, while
        // lightRed2 and lightBlue2 are the far lamps on unit 1. Code that switches a unit off must
        // not pair them by number.
        siren.lightRed = lights[0];
        siren.lightBlue = lights[1];
        siren.lightRed2 = lights[2];
        siren.lightBlue2 = lights[3];
        siren.siren1 = out.unit1;
        siren.siren2 = out.unit2;
        siren.timeSiren = kTimeSiren;
        // The siren loops its two-second clip until it is stopped, while each horn ends by itself
        // after 0.4 seconds. The differing lengths and loop flags let a test tell the two kinds
        // apart.
        siren.audioSiren = source("Siren", 2, true);
        siren.audioSignal1 = source("Horn 1", 0.4f, false);
        siren.audioSignal2 = source("Horn 2", 0.4f, false);
        siren.audioSignal3 = source("Horn 3", 0.4f, false);
        siren.audioSignal4 = source("Horn 4", 0.4f, false);
    }
};

}  // namespace tuning_test
