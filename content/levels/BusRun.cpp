#include "content/levels/BusRun.h"

#include <string>
#include <vector>

#include "content/BuildIndex.h"
#include "content/levels/LevelBuilder.h"
#include "content/text/Strings.h"
#include "content/ui/Layout.h"
#include "content/ui/Widgets.h"
#include "levels/FinishBus.h"
#include "levels/LoseTrigger.h"
#include "levels/MoveRoadDynamic.h"
#include "levels/NextScene.h"
#include "levels/OnloseWinPanel.h"
#include "levels/StartBusGame.h"
#include "platform/core/Objects.h"
#include "platform/physics/BoxCollider.h"
#include "profile/SaveManager.h"
#include "profile/StaticVar.h"

namespace content {

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;
using ui::Place;
namespace colour = ui::colour;

// Road from x0 to x1 along x, centred on z, its top at `height`.
Prop Road(std::string name, float x0, float x1, float z, float width, float height) {
    return {.name = std::move(name),
            .shape = PropShape::Road,
            .position = {(x0 + x1) / 2, 0, z},
            .size = {width, height, x1 - x0},
            .heading = 90};
}

// A trigger zone of the action, its box's middle at `middle`.
Piece Zone(std::string name, Vector3 middle, Vector3 size, TriggerAction action) {
    Piece zone;
    zone.kind = PieceKind::Trigger;
    zone.name = std::move(name);
    zone.position = middle;
    zone.size = size;
    zone.action = action;
    return zone;
}

// A solid obstacle on the road and the zone just around it that loses.
void Obstacle(LevelDescription& level, const std::string& name, Vector3 middle, Vector3 size,
              float margin) {
    level.props.push_back(
        {.name = name, .shape = PropShape::Crate, .position = middle, .size = size});
    level.pieces.push_back(
        Zone(name + " Zone", middle, size + Vector3(margin), TriggerAction::Lose));
}

// A bump across the road at x: two ramps back to back, each of `size`.
void Bump(LevelDescription& level, const std::string& name, float x, float top, Vector3 size) {
    const float half = size.z / 2;
    level.props.push_back({.name = name + " Up",
                           .shape = PropShape::Ramp,
                           .position = {x - half, top, 0},
                           .size = size,
                           .heading = 90});
    level.props.push_back({.name = name + " Down",
                           .shape = PropShape::Ramp,
                           .position = {x + half, top, 0},
                           .size = size,
                           .heading = -90});
}

// What the bus run's pieces do: the finish pays and shows the win panel (the run score finds
// it by its tag); an obstacle's zone loses.
void Wire(const LevelDescription& level, const std::vector<Ref<SceneObject>>& objects) {
    for (size_t k = 0; k < level.pieces.size(); ++k) {
        const Piece& piece = level.pieces[k];
        if (piece.kind != PieceKind::Trigger) continue;
        if (piece.action == TriggerAction::Finish) {
            objects[k]->tag = "Finish";
            objects[k]->AddComponent<FinishBus>()->RewardedLvl.assign(std::begin(BusRun::kReward),
                                                                      std::end(BusRun::kReward));
        } else if (piece.action == TriggerAction::Lose) {
            objects[k]->AddComponent<LoseTrigger>();
        }
    }
}

// A template of the level's set, wired.
Ref<SceneObject> Template(const LevelDescription& level) {
    const Ref<SceneObject> root = engine::CreateTemplate(level.name);
    Wire(level, BuildSet(level, &root->transform()));
    return root;
}

// A zone below the road that loses: the car fell off.
Ref<SceneObject> FallZone(const char* name, Transform* parent, float x0, float x1) {
    const Ref<SceneObject> zone = engine::CreateObject(name, parent);
    zone->transform().SetLocalPosition({(x0 + x1) / 2, -15, 0});
    auto box = zone->AddComponent<engine::BoxCollider>();
    box->size = {x1 - x0, 10, 1200};
    box->isTrigger = true;
    zone->AddComponent<LoseTrigger>();
    return zone;
}

Ref<SceneObject> Instruction(Transform& drive, const char* name, const Phrase& phrase) {
    Ref<SceneObject> o = Ref<SceneObject>(
        ui::Label(drive, name, Place::At({0.5f, 0.5f}, {0, 160}, {1200, 90}), Say(phrase), 60)
            ->sceneObject());
    o->SetActive(false);
    return o;
}

// A hidden end panel that stops the game while it shows, its buttons acting through its
// NextScene.
struct Panel {
    Ref<SceneObject> modal;
    Ref<NextScene> next;
    ui::Column column;

    Panel(Transform& canvas, const char* name, const Phrase& title)
        : modal(ui::MakeModal(canvas, name, {760, 640}, Say(title), 64)),
          next(modal->AddComponent<NextScene>()),
          column({0.5f, 0.5f}, {0, ui::ModalTop({760, 640}, 170)}, 30) {
        modal->AddComponent<OnloseWinPanel>();
        next->lenLvl = BusRun::kLevels;
        next->mainMenuScene = BuildIndex::Garage;
    }

    void Button(const char* name, const Phrase& caption, std::function<void()> onClick,
                engine::Color face) {
        ui::MakeButton(modal->transform(), name, column.Next({520, 110}), Say(caption),
                       std::move(onClick), face, 48);
    }
    // Restart and Garage, which every panel has.
    void Leave() {
        Button(
            "Restart", text::Restart, [n = next] { n->nextScene(BuildIndex::LevelHost); },
            colour::Secondary);
        Button(
            "Garage", text::Garage, [n = next] { n->nextScene(BuildIndex::Garage); },
            colour::Quiet);
    }
};

void BuildPanels(Transform& canvas, StartBusGame& bus) {
    const bool recordRun = StaticVar::mode == 0;
    Panel win(canvas, "Win", text::LevelWon);
    win.Button(
        "Next", text::NextLevel, [n = win.next] { n->nextLvl(BuildIndex::LevelHost); },
        colour::Primary);
    win.Leave();
    bus.WinPanel = win.modal;

    Panel lose(canvas, "Lose", recordRun ? text::RunOver : text::LevelLost);
    if (recordRun)
        lose.Button(
            "Record", text::SaveRecord,
            [record = bus.Record] {
                NextScene::checkRecord();
                record->text = std::to_string(SaveManager::instance->record);
            },
            colour::Primary);
    lose.Leave();
    bus.LosePanel = lose.modal;
}

// The record run: the endless road and the zone under all of it.
Ref<SceneObject> RecordRun() {
    const Ref<SceneObject> run = engine::CreateTemplate("Record Run");
    const Ref<SceneObject> road = engine::CreateObject("Road", &run->transform());
    auto pass = road->AddComponent<engine::BoxCollider>();
    pass->size = {2, 40, 200};
    pass->isTrigger = true;
    const Ref<MoveRoadDynamic> mover = road->AddComponent<MoveRoadDynamic>();
    for (const LevelDescription& piece : BusRun::RoadPieces())
        mover->ways.push_back(Template(piece));
    mover->wayForward = Template(BusRun::StraightPiece());
    mover->scale = 5;
    mover->scaleForward = 1.6f;
    FallZone("Fall", &run->transform(), -500, 200000);
    return run;
}

}  // namespace

LevelDescription BusRun::Level(int level) {
    const float width = 12 - 0.5f * float(level);
    const float length = 250 + 130 * float(level);
    constexpr float kTop = 0.3f;
    LevelDescription d;
    d.name = "Bus Level " + std::to_string(level + 1);
    d.ground = false;
    d.props.push_back(Road("Road", -20, length + 20, 0, width, kTop));
    d.props.push_back({.name = "Finish Line",
                       .shape = PropShape::Box,
                       .finish = Finish::Stripes,
                       .position = {length - 10, kTop + 0.01f, 0},
                       .size = {1.5f, 0.02f, width}});
    const int obstacles = 2 + level;
    const float gap = (length - 120) / float(obstacles);
    for (int k = 0; k < obstacles; ++k) {
        const float x = 60 + gap * float(k);
        const float side = k % 2 ? -1.0f : 1.0f;
        Obstacle(d, "Obstacle " + std::to_string(k + 1), {x, kTop + 0.6f, side * 0.32f * width},
                 {2.5f, 1.2f, 0.3f * width}, 0.3f);
        // From the third level on, a bump between every two obstacles.
        if (level >= 2 && k % 2 == 1)
            Bump(d, "Bump " + std::to_string(k / 2 + 1), x + gap / 2, kTop, {width, 0.5f, 4});
    }
    d.pieces.push_back(Zone("Finish", {length - 10, 2, 0}, {2, 4, width}, TriggerAction::Finish));
    return d;
}

std::vector<LevelDescription> BusRun::RoadPieces() {
    // A hundredth of the heights they come to; widths and lengths as at x scale 1.
    constexpr float kTop = 0.003f, kWidth = 3.2f, kEnd = kPieceLength / 2;
    std::vector<LevelDescription> pieces(4);

    LevelDescription& bend = pieces[0];
    bend.name = "Bend";
    bend.props = {Road("Road In", -kEnd, -18, 0, kWidth, kTop),
                  Road("Road Bend", -22, 22, 1.3f, kWidth, kTop),
                  Road("Road Out", 18, kEnd, 0, kWidth, kTop)};

    LevelDescription& bumps = pieces[1];
    bumps.name = "Bumps";
    bumps.props = {Road("Road", -kEnd, kEnd, 0, kWidth, kTop)};
    for (int k = 0; k < 3; ++k)
        Bump(bumps, "Bump " + std::to_string(k + 1), -25 + 25 * float(k), kTop,
             {kWidth, 0.005f, 3});

    LevelDescription& narrowing = pieces[2];
    narrowing.name = "Narrowing";
    narrowing.props = {Road("Road In", -kEnd, -15, 0, kWidth, kTop),
                       Road("Road Narrow", -16, 16, 0, 2.0f, kTop),
                       Road("Road Out", 15, kEnd, 0, kWidth, kTop)};
    for (const float x : {-15.5f, 15.5f})
        for (const float z : {-1.3f, 1.3f})
            narrowing.props.push_back({.name = "Cone " + std::to_string(narrowing.props.size() - 2),
                                       .shape = PropShape::Cone,
                                       .position = {x, kTop, z},
                                       .size = {0.1f, 0.008f, 0.1f}});

    LevelDescription& obstacles = pieces[3];
    obstacles.name = "Obstacles";
    obstacles.props = {Road("Road", -kEnd, kEnd, 0, kWidth, kTop)};
    Obstacle(obstacles, "Crate 1", {-20, kTop + 0.006f, 0.8f}, {1, 0.012f, 1.2f}, 0.1f);
    Obstacle(obstacles, "Crate 2", {18, kTop + 0.006f, -0.8f}, {1, 0.012f, 1.2f}, 0.1f);
    return pieces;
}

LevelDescription BusRun::StraightPiece() {
    LevelDescription d;
    d.name = "Straight";
    // A box, not a turned strip: the road scales its depth alone.
    d.props = {{.name = "Road",
                .shape = PropShape::Box,
                .finish = Finish::Asphalt,
                .position = {0, 0.15f, 0},
                .size = {kForwardLength, 0.3f, 10}}};
    return d;
}

void BusRun::Build() {
    // The set-up starts before the car's, so that the level copy with its finish stands and
    // the score label is published when the car's run score starts.
    const Ref<StartBusGame> bus = engine::CreateObject("Bus Run")->AddComponent<StartBusGame>();
    LevelDescription frame;
    frame.name = "Bus run";
    frame.ground = false;
    frame.spawn = {{10, 0.6f, 0}, 90};
    frame.camera.offset = {-7.5f, 2.8f, 0};
    frame.camera.farClip = 900;
    frame.flags.scoreUI = true;
    const Ref<SceneObject> drive = BuildLevel(frame);
    Transform& d = drive->transform();

    bus->Score =
        ui::Label(d, "Score", Place::At({0.5f, 1}, {0, -100}, {600, 80}), "0", 64, colour::Gold);
    // The stored record, in the record run only.
    if (StaticVar::mode == 0) {
        ui::Label(d, "Record Caption", Place::At({1, 1}, {-200, -100}, {260, 56}),
                  Say(text::BusRecord), 34, colour::Dim, engine::TextAnchor::MiddleRight);
        bus->Record = ui::Label(d, "Record", Place::At({1, 1}, {-40, -100}, {150, 56}), "", 40,
                                colour::Gold, engine::TextAnchor::MiddleLeft);
    }
    bus->Instruction1 = Instruction(d, "Instruction 1", text::RecordRunHint);
    bus->Instruction2 = Instruction(d, "Instruction 2", text::BusLevelHint);
    BuildPanels(*d.parent(), *bus);

    for (int k = 0; k < kLevels; ++k)
        bus->levels.push_back(Template(Level(k)));
    bus->recordMode = RecordRun();
    bus->triggerLose = FallZone("Fall Zone", nullptr, -500, 2500);
    bus->triggerLose->SetActive(false);
}

}  // namespace content
