#include "content/levels/XtremeLevels.h"

#include <string>

#include "content/BuildIndex.h"
#include "content/levels/CoursePieces.h"
#include "content/levels/LevelBuilder.h"
#include "content/levels/LevelError.h"
#include "content/levels/LevelPanels.h"
#include "content/levels/StuntTracks.h"
#include "content/props/SetPieces.h"
#include "content/text/Strings.h"
#include "content/ui/Layout.h"
#include "content/ui/Widgets.h"
#include "levels/EndPanelPause.h"
#include "levels/FinishScript.h"
#include "levels/LoadLevel.h"
#include "levels/StartGameX.h"
#include "levels/WalkAbout.h"
#include "platform/core/Objects.h"
#include "platform/physics/BoxCollider.h"
#include "profile/SaveManager.h"

namespace content {

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Transform;
namespace colour = ui::colour;

constexpr engine::Vector2 kWindow{760, 760};
// The win panel: what finishing pays (its label, returned, written once the finish marker is
// built), the next level (none after the last), the Xtreme menu and the garage.
Ref<engine::Text> BuildWon(Transform& canvas, int level, CourseScene& scene) {
    const Ref<SceneObject> modal = ui::MakeModal(canvas, "Won", kWindow, Say(text::LevelWon), 64);
    modal->AddComponent<EndPanelPause>();
    const Ref<LoadLevel> load = modal->AddComponent<LoadLevel>();
    load->mainMenuScene = BuildIndex::Garage;
    Transform& m = modal->transform();
    ui::Column column({0.5f, 0.5f}, {0, ui::ModalTop(kWindow, 170)}, 30);
    scene.win = modal;
    const Ref<engine::Text> reward = ui::Label(m, "Reward", column.Next({620, 80}), "", 48);
    // The finish has moved the run on to the next level: the host plays it.
    if (level + 1 < StuntTracks::kLevels)
        ui::MakeButton(
            m, "Next", column.Next({520, 110}), Say(text::NextLevel),
            [load] {
                load->PauseGame(1);
                load->LoadLevelNumber(BuildIndex::LevelHost);
            },
            colour::Primary, 52);
    ui::MakeButton(
        m, "Menu", column.Next({520, 110}), Say(text::Xtreme),
        [load] {
            load->PauseGame(1);
            load->LoadLevelNumber(BuildIndex::XtremeMenu);
        },
        colour::Secondary, 48);
    ui::MakeButton(
        m, "Garage", column.Next({520, 110}), Say(text::Garage), [load] { load->MainMenu(); },
        colour::Quiet, 48);
    return reward;
}

// What the finish of `level` pays: its reward the first time, nothing for a level won before.
void ShowReward(engine::Text& label, const FinishScript& finish, int level) {
    const bool paid = SaveManager::instance->openLevels.at(size_t(level));
    label.text = paid ? Say(text::NoReward) : Say(text::Reward, finish.money.at(size_t(level)));
    label.color = paid ? colour::Dim : colour::Gold;
}

// The finish marker: a striped banner over the end of the track, the zone under it.
Ref<FinishScript> BuildFinish(SceneObject& zone, const Piece& piece) {
    const Ref<SceneObject> banner =
        SetPieces::Show("Banner", &zone.transform(), SetPieces::Box(), SetPieces::Stripes());
    banner->transform().SetLocalPosition({0, piece.size.y / 2 + 0.6f, 0});
    banner->transform().SetLocalScale({piece.size.x, 0.6f, 0.4f});
    const Ref<FinishScript> finish = zone.AddComponent<FinishScript>();
    finish->cl = zone.GetComponent<engine::BoxCollider>();
    finish->mesh = banner->GetComponent<engine::MeshRenderer>();
    return finish;
}

}  // namespace

std::vector<LevelDescription> XtremeLevels::Make() {
    std::vector<LevelDescription> tracks;
    for (int k = 0; k < StuntTracks::kLevels; ++k)
        tracks.push_back(StuntTracks::Make(StuntTracks::kSeed, k));
    return tracks;
}

void XtremeLevels::Build(int level) {
    if (level < 0 || level >= StuntTracks::kLevels)
        throw LevelError("Xtreme", "", "there is no level " + std::to_string(level));
    const std::vector<LevelDescription> tracks = Make();

    CourseScene scene;
    scene.drive = BuildFrame(tracks[size_t(level)]);
    Transform& canvas = *scene.drive->transform().parent();
    scene.lose = BuildLevelPanels(scene.drive, false).lose;
    const Ref<engine::Text> reward = BuildWon(canvas, level, scene);

    // The start button does nothing of its own: the host gives it the placed level's launch.
    const Ref<engine::Button> start = ui::MakeButton(
        scene.drive->transform(), "Start", ui::Place::At({1, 0}, {-40, 330}, {430, 120}),
        Say(text::Launch), [] {}, colour::Primary, 56);
    scene.startButton = Ref<SceneObject>(start->sceneObject());
    scene.startButton->SetActive(false);

    // A walk about the track beside the stopped car, and back to it.
    const Ref<SceneObject> xtreme = engine::CreateObject("Xtreme");
    const Ref<WalkAbout> walk = xtreme->AddComponent<WalkAbout>();
    ui::MakeButton(
        scene.drive->transform(), "Walk", ui::Place::At({0, 1}, {40, -150}, {320, 100}),
        Say(text::Walk), [walk] { walk->Toggle(); }, colour::Quiet);

    const Ref<StartGameX> host = xtreme->AddComponent<StartGameX>();
    host->butStart = start;
    host->PanelWin = scene.win;
    for (size_t t = 0; t < tracks.size(); ++t) {
        const LevelDescription& track = tracks[t];
        const Ref<SceneObject> root = engine::CreateTemplate(track.name);
        const std::vector<Ref<SceneObject>> objects = BuildSet(track, &root->transform());
        BuildCoursePieces(track.pieces, objects, &root->transform(), scene);
        for (size_t k = 0; k < track.pieces.size(); ++k)
            if (track.pieces[k].kind == PieceKind::FinishMarker)
                if (const Ref<FinishScript> finish = BuildFinish(*objects[k], track.pieces[k]);
                    int(t) == level)
                    ShowReward(*reward, *finish, level);
        host->lvls.push_back(root);
    }
}

}  // namespace content
