#include "content/gunmode/GunLevelUi.h"

#include <string>

#include "content/BuildIndex.h"
#include "content/levels/DriveUi.h"
#include "content/levels/LevelPanels.h"
#include "content/text/Strings.h"
#include "content/ui/Layout.h"
#include "content/ui/Widgets.h"
#include "gunmode/GunControl.h"
#include "gunmode/SelectLvlGun.h"
#include "gunmode/StaticVarGun.h"
#include "levels/EndPanelPause.h"
#include "levels/LoadLevel.h"

namespace content {

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Transform;
using ui::Place;
namespace colour = ui::colour;

// A fire button: what it fires, from the player's car as it is when pressed.
void FireButton(Transform& drive, const char* name, const Place& place, Said caption,
                void (GunControl::*fire)(), engine::Color face) {
    ui::MakeButton(
        drive, name, place, std::move(caption),
        [fire] {
            if (!StaticVarGun::player) return;
            if (const Ref<GunControl> control =
                    StaticVarGun::player->sceneObject().GetComponent<GunControl>())
                ((*control).*fire)();
        },
        face, 44);
}

// The HUD: the armour and the kills at the top, the counters in the middle, the fire buttons
// above the pedals.
void BuildHud(Transform& d, GunLevelUi& ui) {
    ui::Label(d, "Health Caption", Place::At({0, 1}, {40, -150}, {200, 60}), Say(text::Health), 34,
              colour::Dim, engine::TextAnchor::MiddleLeft);
    ui.hp = ui::Label(d, "Health", Place::At({0, 1}, {240, -150}, {200, 60}), "100%", 48,
                      colour::Ink, engine::TextAnchor::MiddleLeft);
    ui::Label(d, "Kills Caption", Place::At({0.5f, 1}, {-120, -100}, {220, 60}),
              Say(text::RobotsKilled), 34, colour::Dim, engine::TextAnchor::MiddleRight);
    ui.kills = ui::Label(d, "Kills", Place::At({0.5f, 1}, {120, -100}, {220, 60}), "0/0", 48,
                         colour::Gold, engine::TextAnchor::MiddleLeft);
    ui.damage =
        ui::Label(d, "Damage", Place::At({0.5f, 0.5f}, {0, 180}, {400, 90}), "", 64, colour::Gold);
    ui.damage->sceneObject().SetActive(false);
    ui.killNotice = ui::Label(d, "KillNotice", Place::At({0.5f, 0.5f}, {0, 280}, {900, 100}),
                              Say(text::RobotKilled), 64, engine::Color{1, 0.35f, 0.25f, 1});
    ui.killNotice->sceneObject().SetActive(false);

    FireButton(d, "Fire", Place::At({1, 0}, {-40, 330}, {430, 150}), Say(text::Fire),
               &GunControl::FireGun, colour::Primary);
    FireButton(d, "RocketQ", Place::At({1, 0}, {-270, 500}, {200, 110}), "Q",
               &GunControl::FireRocketQ, colour::Secondary);
    FireButton(d, "RocketE", Place::At({1, 0}, {-40, 500}, {200, 110}), "E",
               &GunControl::FireRocketE, colour::Secondary);
}

// An end panel that stops the game while it shows; the gun garage is its way out.
LevelPanel MakePanel(Transform& canvas, const char* name, const Phrase& title) {
    LevelPanel panel = MakeLevelPanel(canvas, name, title, BuildIndex::GunGarage);
    panel.modal->AddComponent<EndPanelPause>();
    return panel;
}

void RestartAndGarage(LevelPanel& p) {
    AddRestart(p);
    AddGarage(p);
}

}  // namespace

GunLevelUi BuildGunLevelUi(int arena, int arenas, int reward) {
    GunLevelUi ui;
    const DriveControls controls{.pedals = true, .steering = true, .garage = true, .kit = false};
    ui.drive = BuildDriveUi(
        controls, [] { LoadLevel::Leave(BuildIndex::GunGarage, BuildIndex::GunGarage); },
        text::GunHint);
    BuildHud(ui.drive->transform(), ui);
    Transform& canvas = *ui.drive->transform().parent();

    LevelPanel win = MakePanel(canvas, "Win", text::ArenaWon);
    ui::Label(win.modal->transform(), "Reward", win.column.Next({620, 80}),
              Say(text::Reward) + ": " + std::to_string(reward), 48, colour::Gold);
    if (arena + 1 < arenas) {
        const Ref<SelectLvlGun> chooser = win.modal->AddComponent<SelectLvlGun>();
        chooser->levelScene = BuildIndex::GunLevel;
        ui::MakeButton(
            win.modal->transform(), "Next", win.column.Next({520, 110}), Say(text::NextArena),
            [load = win.load, chooser, next = arena + 1] {
                load->PauseGame(1);
                chooser->selectLvl(next);
            },
            colour::Primary, 52);
    }
    RestartAndGarage(win);
    ui.win = win.modal;

    LevelPanel lose = MakePanel(canvas, "Lose", text::CarWrecked);
    RestartAndGarage(lose);
    ui.lose = lose.modal;
    return ui;
}

}  // namespace content
