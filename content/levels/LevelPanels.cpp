#include "content/levels/LevelPanels.h"

#include "content/BuildIndex.h"
#include "content/text/Strings.h"
#include "content/ui/Layout.h"
#include "content/ui/Widgets.h"
#include "levels/EndPanelPause.h"
#include "levels/LoadLevel.h"

namespace content {

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Transform;
using ui::Place;
namespace colour = ui::colour;

constexpr engine::Vector2 kWindow{760, 680};

}  // namespace

LevelPanel MakeLevelPanel(Transform& canvas, const char* name, const Phrase& title, int exit) {
    Ref<SceneObject> modal = ui::MakeModal(canvas, name, kWindow, Say(title), 64);
    Ref<LoadLevel> load = modal->AddComponent<LoadLevel>();
    load->mainMenuScene = exit;
    return {modal, load, ui::Column({0.5f, 0.5f}, {0, ui::ModalTop(kWindow, 170)}, 30)};
}

void AddRestart(LevelPanel& p) {
    // A restart from the pause or an end runs again: the time scale outlives the scene.
    ui::MakeButton(
        p.modal->transform(), "Restart", p.column.Next({520, 110}), Say(text::Restart),
        [load = p.load] {
            load->PauseGame(1);
            load->Restart();
        },
        colour::Secondary, 48);
}

void AddGarage(LevelPanel& p) {
    ui::MakeButton(
        p.modal->transform(), "Garage", p.column.Next({520, 110}), Say(text::Garage),
        [load = p.load] { load->MainMenu(); }, colour::Quiet, 48);
}

LevelPanels BuildLevelPanels(const Ref<SceneObject>& hud, bool nextLevel) {
    Transform& canvas = *hud->transform().parent();
    LevelPanels panels;

    LevelPanel win = MakeLevelPanel(canvas, "Win", text::LevelWon, BuildIndex::Garage);
    win.modal->AddComponent<EndPanelPause>();
    if (nextLevel)
        ui::MakeButton(
            win.modal->transform(), "Next", win.column.Next({520, 110}), Say(text::NextLevel),
            [load = win.load] {
                load->PauseGame(1);
                load->NextLevel();
            },
            colour::Primary, 52);
    AddRestart(win);
    AddGarage(win);
    panels.win = win.modal;

    LevelPanel lose = MakeLevelPanel(canvas, "Lose", text::LevelLost, BuildIndex::Garage);
    lose.modal->AddComponent<EndPanelPause>();
    AddRestart(lose);
    AddGarage(lose);
    panels.lose = lose.modal;

    LevelPanel pause = MakeLevelPanel(canvas, "Pause", text::Pause, BuildIndex::Garage);
    ui::MakeButton(
        pause.modal->transform(), "Resume", pause.column.Next({520, 110}), Say(text::Resume),
        [load = pause.load, modal = pause.modal] {
            load->PauseGame(1);
            modal->SetActive(false);
        },
        colour::Primary, 52);
    AddRestart(pause);
    AddGarage(pause);
    panels.pause = pause.modal;

    ui::MakeButton(
        hud->transform(), "Pause", Place::At({0, 1}, {40, -150}, {220, 90}), Say(text::Pause),
        [load = pause.load, modal = pause.modal] {
            load->PauseGame(0);
            modal->SetActive(true);
        },
        colour::Quiet, 40);
    return panels;
}

}  // namespace content
