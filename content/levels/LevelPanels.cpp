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

constexpr engine::Vector2 kWindow{760, 640};

// A hidden modal whose buttons act through its own LoadLevel.
struct Panel {
    Ref<SceneObject> modal;
    Ref<LoadLevel> load;
    ui::Column column;
};

Panel MakePanel(Transform& canvas, const char* name, const Phrase& title) {
    Ref<SceneObject> modal = ui::MakeModal(canvas, name, kWindow, Say(title), 64);
    Ref<LoadLevel> load = modal->AddComponent<LoadLevel>();
    load->mainMenuScene = BuildIndex::Garage;
    return {modal, load, ui::Column({0.5f, 0.5f}, {0, ui::ModalTop(kWindow, 170)}, 30)};
}

void Restart(Panel& p) {
    // A restart from the pause or an end runs again: the time scale outlives the scene.
    ui::MakeButton(
        p.modal->transform(), "Restart", p.column.Next({520, 110}), Say(text::Restart),
        [load = p.load] {
            load->PauseGame(1);
            load->Restart();
        },
        colour::Secondary, 48);
}

void Garage(Panel& p) {
    ui::MakeButton(
        p.modal->transform(), "Garage", p.column.Next({520, 110}), Say(text::Garage),
        [load = p.load] { load->MainMenu(); }, colour::Quiet, 48);
}

}  // namespace

LevelPanels BuildLevelPanels(const Ref<SceneObject>& hud, bool nextLevel) {
    Transform& canvas = *hud->transform().parent();
    LevelPanels panels;

    Panel win = MakePanel(canvas, "Win", text::LevelWon);
    win.modal->AddComponent<EndPanelPause>();
    if (nextLevel)
        ui::MakeButton(
            win.modal->transform(), "Next", win.column.Next({520, 110}), Say(text::NextLevel),
            [load = win.load] {
                load->PauseGame(1);
                load->NextLevel();
            },
            colour::Primary, 52);
    Restart(win);
    Garage(win);
    panels.win = win.modal;

    Panel lose = MakePanel(canvas, "Lose", text::LevelLost);
    lose.modal->AddComponent<EndPanelPause>();
    Restart(lose);
    Garage(lose);
    panels.lose = lose.modal;

    Panel pause = MakePanel(canvas, "Pause", text::Pause);
    ui::MakeButton(
        pause.modal->transform(), "Resume", pause.column.Next({520, 110}), Say(text::Resume),
        [load = pause.load, modal = pause.modal] {
            load->PauseGame(1);
            modal->SetActive(false);
        },
        colour::Primary, 52);
    Restart(pause);
    Garage(pause);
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
