#include "content/scenes/GunGarageScene.h"

#include <string>

#include "content/BuildIndex.h"
#include "content/gunmode/Arenas.h"
#include "content/gunmode/ArmedCars.h"
#include "content/gunmode/Armory.h"
#include "content/props/SetPieces.h"
#include "content/props/Turntable.h"
#include "content/text/Strings.h"
#include "content/ui/Layout.h"
#include "content/ui/Widgets.h"
#include "gunmode/Level.h"
#include "gunmode/SelectCarGun.h"
#include "gunmode/SelectGun.h"
#include "gunmode/SelectLvlGun.h"
#include "levels/LoadLevel.h"
#include "platform/core/Objects.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Light.h"
#include "profile/BAS_StaticVar.h"
#include "profile/LoadDataStatic.h"

namespace content {

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using ui::Place;
namespace colour = ui::colour;

// The weapon stand stands away from the podium, out of the garage camera's view.
const Vector3 kStand{40, 0, 0};

Ref<SceneObject> View(const char* name, Vector3 from, Vector3 at, bool active) {
    const Ref<SceneObject> camera = engine::CreateObject(name);
    camera->tag = "MainCamera";
    camera->transform().SetPosition(from);
    camera->transform().LookAt(at);
    const auto view = camera->AddComponent<engine::Camera>();
    view->fieldOfView = 40;
    view->clearFlags = engine::CameraClearFlags::SolidColor;
    view->backgroundColor = {0.05f, 0.06f, 0.08f, 1};
    camera->SetActive(active);
    return camera;
}

// The floor and the podium the cars stand on; the two views.
void BuildStage(SelectGun& panel) {
    const auto sun = engine::CreateObject("Sun")->AddComponent<engine::Light>();
    sun->type = engine::LightType::Directional;
    sun->intensity = 1.1f;
    sun->transform().SetEulerAngles({45, -35, 0});
    const Ref<SceneObject> floor =
        SetPieces::Show("Floor", nullptr, SetPieces::Box(), SetPieces::StageFloor());
    floor->transform().SetPosition({20, -0.05f, 0});
    floor->transform().SetLocalScale({400, 0.1f, 400});
    const Ref<SceneObject> podium =
        SetPieces::Show("Podium", nullptr, SetPieces::Disc(), SetPieces::Stripes());
    podium->transform().SetLocalScale({3.6f, 0.08f, 3.6f});
    panel.cam1 = View("Garage Camera", {-5.2f, 2.6f, 6.2f}, {0.3f, 0.9f, 0}, true);
    // The weapons stand left of the panel, which covers the right third of the view.
    panel.cam2 = View("Weapon Camera", kStand + Vector3{-0.9f, 1.3f, 3.3f},
                      kStand + Vector3{-0.9f, 0.45f, 0}, false);
}

// A turning stand under the weapon models of one kind, at `at` from the weapon stand's place.
Transform& Stand(const char* name, Vector3 at, float radius) {
    const Ref<SceneObject> stand =
        SetPieces::Show(name, nullptr, SetPieces::Disc(), SetPieces::Concrete());
    stand->transform().SetPosition(kStand + at);
    stand->transform().SetLocalScale({radius, 0.3f, radius});
    const Ref<SceneObject> turning = engine::CreateObject(std::string(name) + " Top");
    turning->transform().SetPosition(kStand + at + Vector3{0, 0.3f, 0});
    turning->AddComponent<Turntable>();
    return turning->transform();
}

// The weapons' display models on their turning stands, all hidden: the panel shows one of
// each, the gun behind and the rocket in front of it.
void BuildWeapons(SelectGun& panel) {
    Transform& guns = Stand("Gun Stand", {0.2f, 0, -0.4f}, 0.6f);
    Transform& rockets = Stand("Rocket Stand", {-0.6f, 0, 0.8f}, 0.4f);
    for (int g = 0; g < Armory::kGunCount; ++g) {
        const Ref<SceneObject> gun = Armory::BuildGunModel(g, &guns);
        gun->SetActive(false);
        panel.Guns.push_back(gun);
    }
    for (int r = 0; r < Armory::kRocketCount; ++r) {
        const Ref<SceneObject> rocket = Armory::BuildRocketModel(r, &rockets);
        rocket->transform().SetLocalPosition({0, 0.12f, 0});
        rocket->SetActive(false);
        panel.Rockets.push_back(rocket);
    }
    panel.SpeedG = Armory::SpeedG();
    panel.DamageG = Armory::DamageG();
    panel.NameG = Armory::NameG();
    panel.priceG = Armory::PriceG();
    panel.Speed = Armory::Speed();
    panel.Damage = Armory::Damage();
    panel.Aim = Armory::Aim();
    panel.Name = Armory::Name();
    panel.priceR = Armory::PriceR();
}

// The cars on the podium, one shown at a time, with their prices.
void BuildCars(SelectCarGun& browser) {
    Transform& podium = engine::CreateObject("Cars")->transform();
    podium.SetPosition({0, 0.08f, 0});
    for (int k = 0; k < ArmedCars::kCarCount; ++k) {
        browser.cars.push_back(ArmedCars::BuildDisplay(k, &podium).car.root);
        browser.priceCar.push_back(ArmedCars::Price(k));
    }
}

// A stat bar: its caption, its frame and the fill (returned) that shows the stat.
Ref<engine::Image> Bar(Transform& block, const std::string& name, const Phrase& caption,
                       ui::Column& column) {
    const Place place = column.Next({520, 70});
    const Ref<SceneObject> row = ui::Group(block, name, place);
    Transform& r = row->transform();
    ui::Label(r, "Caption", Place::At({0, 0.5f}, {0, 0}, {200, 60}), Say(caption), 34, colour::Dim,
              engine::TextAnchor::MiddleLeft);
    ui::Panel(r, "Frame", Place::At({1, 0.5f}, {0, 0}, {300, 30}), colour::Tile);
    const Ref<engine::Image> fill =
        ui::Panel(r, "Fill", Place::At({1, 0.5f}, {0, 0}, {300, 30}), colour::Primary);
    fill->type = engine::Image::Type::Filled;
    return fill;
}

// A stats block: the weapon's name over its bars; `aim` only for the rocket kinds.
Ref<SceneObject> Stats(Transform& window, const char* name, Ref<engine::Text>& nameLabel,
                       Ref<engine::Image>& speed, Ref<engine::Image>& damage,
                       Ref<engine::Image>* aim) {
    const Ref<SceneObject> block = ui::Group(window, name);
    Transform& b = block->transform();
    ui::Column column({0.5f, 1}, {0, -150}, 16);
    nameLabel = ui::Label(b, "Name", column.Next({520, 80}), "", 56, colour::Gold);
    speed = Bar(b, "Speed", text::Speed, column);
    damage = Bar(b, "Damage", text::Damage, column);
    if (aim) *aim = Bar(b, "Aim", text::Aim, column);
    block->SetActive(false);
    return block;
}

// A page of the panel: its title and its arrows, which step through that page's weapons.
Ref<SceneObject> Page(Transform& window, const char* name, const Phrase& title,
                      const Ref<SelectGun>& panel) {
    const Ref<SceneObject> page = ui::Group(window, name);
    Transform& p = page->transform();
    ui::Label(p, "Title", Place::At({0.5f, 1}, {0, -60}, {520, 80}), Say(title), 60);
    ui::MakeButton(
        p, "Previous", Place::At({0, 1}, {30, -60}, {100, 100}), "<",
        [panel] { panel->next(false); }, colour::Quiet, 64);
    ui::MakeButton(
        p, "Next", Place::At({1, 1}, {-30, -60}, {100, 100}), ">", [panel] { panel->next(true); },
        colour::Quiet, 64);
    page->SetActive(false);
    return page;
}

// The weapon panel on the right of the weapon view; `garage` is the garage's UI, hidden
// while the panel is open.
Ref<SceneObject> BuildWeaponPanel(Transform& canvas, const Ref<SelectGun>& panel,
                                  const Ref<SceneObject>& garage) {
    const Ref<SceneObject> weapons = ui::Group(canvas, "Weapons");
    weapons->SetActive(false);
    Transform& w = weapons->transform();
    const Ref<engine::Image> window =
        ui::Panel(w, "Window", Place::At({1, 0.5f}, {-ui::kEdge, -70}, {640, 840}), colour::Window);
    Transform& win = window->transform();
    SelectGun& p = *panel;
    p.gun = Page(win, "Guns", text::Guns, panel);
    p.rocket = Page(win, "Rockets", text::Rockets, panel);
    p.stateG = Stats(win, "GunStats", p.nameG, p.speedG, p.damageG, nullptr);
    p.state = Stats(win, "RocketStats", p.name, p.speed, p.damage, &p.aim);

    const auto close = [weapons, garage] {
        weapons->SetActive(false);
        garage->SetActive(true);
    };
    const ui::BuyButton buy =
        ui::MakeBuyButton(win, "Buy", Place::At({0.5f, 0}, {0, 170}, {420, 130}), Say(text::Buy),
                          [panel] { panel->BuyResult(); });
    p.Buy = ui::ObjectOf(buy.button);
    p.priceText = buy.price;
    p.Select = ui::ObjectOf(ui::MakeButton(
        win, "Select", Place::At({0.5f, 0}, {0, 175}, {420, 120}), Say(text::FitKit),
        [panel, close] {
            panel->SelectBut();
            close();
        },
        colour::Primary));
    ui::MakeButton(
        win, "Back", Place::At({0.5f, 0}, {0, 40}, {360, 100}), Say(text::Back),
        [panel, close] {
            panel->Back();
            close();
        },
        colour::Quiet);
    return weapons;
}

// The arena chooser, hidden: an arena's button takes the car on show into it.
Ref<SceneObject> BuildArenas(Transform& canvas, const Ref<SelectCarGun>& browser,
                             const Ref<SceneObject>& garage) {
    constexpr Vector2 kWindow{820, 900};
    const Ref<SceneObject> modal = ui::MakeModal(canvas, "Arenas", kWindow, Say(text::Arena), 60);
    Transform& m = modal->transform();
    const Ref<SelectLvlGun> chooser = modal->AddComponent<SelectLvlGun>();
    chooser->levelScene = BuildIndex::GunLevel;
    ui::Column column({0.5f, 0.5f}, {0, ui::ModalTop(kWindow, 170)}, 24);
    for (int k = 0; k < Arenas::kCount; ++k) {
        const Ref<engine::Button> button = ui::MakeButton(
            m, "Arena " + std::to_string(k + 1), column.Next({620, 110}),
            Say(text::Arena, k + 1) + "   +" + std::to_string(Level::Rewards().at(size_t(k))),
            [browser, chooser, k] {
                browser->selectCar();
                chooser->selectLvl(k);
            },
            k == 0 ? colour::Primary : colour::Secondary, 44);
    }
    ui::MakeButton(
        m, "Back", column.Next({360, 100}), Say(text::Back),
        [modal, garage] {
            modal->SetActive(false);
            garage->SetActive(true);
        },
        colour::Quiet);
    return modal;
}

// The garage's own controls.
void BuildGarageUi(Transform& g, const Ref<SelectCarGun>& browser, const Ref<SelectGun>& panel,
                   const Ref<SceneObject>& weapons, const Ref<SceneObject>& arenas) {
    const Ref<SceneObject> garage(g.sceneObject());
    ui::MakeButton(
        g, "Previous", Place::At({0, 0.5f}, {ui::kEdge, 0}, {130, 200}), "<",
        [browser] { browser->nextCar(false); }, colour::Quiet, 90);
    ui::MakeButton(
        g, "Next", Place::At({1, 0.5f}, {-ui::kEdge, 0}, {130, 200}), ">",
        [browser] { browser->nextCar(true); }, colour::Quiet, 90);

    ui::Panel(g, "BottomBar", Place::Bottom(ui::kBottomBarHeight), colour::Bar);
    SelectCarGun& b = *browser;
    ui::MakeButton(
        g, "Back", Place::OnBottomBar(0, {280, 110}), Say(text::Back),
        [] { LoadLevel::Leave(BuildIndex::Garage, BuildIndex::Garage); }, colour::Quiet);
    // The main garage's workshop tunes the car's look: it opens on this car.
    b.Tuning = ui::ObjectOf(ui::MakeButton(
        g, "Tuning", Place::At({0, 0}, {ui::kEdge + 310, 30}, {320, 110}), Say(text::Tuning),
        [browser] {
            browser->selectCar();
            LoadLevel::Leave(BuildIndex::Garage, BuildIndex::Garage);
        },
        colour::Secondary));
    b.Select = ui::ObjectOf(ui::MakeButton(
        g, "Select", Place::OnBottomBar(0.5f, {420, 110}), Say(text::Play),
        [garage, arenas] {
            garage->SetActive(false);
            arenas->SetActive(true);
        },
        colour::Primary, 52));
    const ui::BuyButton buy =
        ui::MakeBuyButton(g, "Buy", Place::OnBottomBar(0.5f, {420, 130}), Say(text::Buy),
                          [browser] { browser->BuyResult(); });
    b.Buy = ui::ObjectOf(buy.button);
    b.textPriceCar = buy.price;
    b.Buy->SetActive(false);

    // The weapon pages: the gun page (0) or the rocket page (1) over the weapon view.
    const auto open = [panel, weapons, garage](int mode) {
        return [panel, weapons, garage, mode] {
            garage->SetActive(false);
            weapons->SetActive(true);
            panel->OnGunSelectMode(mode);
        };
    };
    ui::MakeButton(g, "Rockets", Place::OnBottomBar(1, {280, 110}), Say(text::Rockets), open(1),
                   colour::Secondary);
    ui::MakeButton(g, "Guns", Place::At({1, 0}, {-ui::kEdge - 310, 30}, {280, 110}),
                   Say(text::Guns), open(0), colour::Secondary);
}

}  // namespace

void BuildGunGarageScene(engine::Scene&) {
    const Ref<SceneObject> controller = engine::CreateObject("Gun Garage");
    const Ref<SelectCarGun> browser = controller->AddComponent<SelectCarGun>();
    const Ref<SelectGun> panel = controller->AddComponent<SelectGun>();
    const Ref<LoadDataStatic> money = controller->AddComponent<LoadDataStatic>();
    BuildStage(*panel);
    BuildWeapons(*panel);
    BuildCars(*browser);

    const Ref<SceneObject> canvas = ui::Canvas("Canvas");
    Transform& c = canvas->transform();
    // The top bar with the money stays over the weapon panel, where weapons are bought.
    ui::Panel(c, "TopBar", Place::Top(ui::kTopBarHeight), colour::Bar);
    ui::Label(c, "Title", Place::OnTopBar(0, ui::kEdge, {800, 92}), Say(text::GunMode), 64,
              colour::Primary, engine::TextAnchor::MiddleLeft);
    money->textMoney = ui::MakeMoney(c);
    const Ref<SceneObject> garage = ui::Group(c, "GunGarage");
    const Ref<SceneObject> weapons = BuildWeaponPanel(c, panel, garage);
    const Ref<SceneObject> arenas = BuildArenas(c, browser, garage);
    BuildGarageUi(garage->transform(), browser, panel, weapons, arenas);
}

}  // namespace content
