#include "content/levels/LevelPieces.h"

#include <map>
#include <string>
#include <vector>

#include "content/BuildIndex.h"
#include "content/cars/CarLibrary.h"
#include "content/levels/LevelPanels.h"
#include "content/props/SetPieces.h"
#include "content/text/Strings.h"
#include "content/ui/Widgets.h"
#include "levels/CarReset.h"
#include "levels/DeadZone.h"
#include "levels/DestroyObject.h"
#include "levels/EnemyCarSpawn.h"
#include "levels/FinishTrigger.h"
#include "levels/ObjectCollision.h"
#include "levels/ParkingZone.h"
#include "levels/RespawnZone.h"
#include "levels/RoadTrigger.h"
#include "levels/Timer.h"
#include "platform/core/Objects.h"
#include "platform/core/Scene.h"
#include "platform/core/ScenePath.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"

namespace content {

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;
using ui::Place;

// The cars that play the enemies, in turn (not a new player's first car, whose paint they
// would share).
constexpr int kEnemyModels[] = {2, 3, 8, 9};
constexpr float kEnemyMass = 450;  // kilograms: a stripped wreck, light enough to push
constexpr float kConeGap = 1.5f;   // metres between the cones of a parking place

bool Ends(const LevelDescription& level) {
    if (level.timeLimit > 0) return true;
    for (const Piece& p : level.pieces)
        if (p.kind == PieceKind::Trigger &&
            (p.action == TriggerAction::Finish || p.action == TriggerAction::Park ||
             p.action == TriggerAction::Lap || p.action == TriggerAction::Fall ||
             p.action == TriggerAction::Lose))
            return true;
    return false;
}

// A look under a piece: the box mesh at `size`, its middle `at` from the piece.
void Look(SceneObject& piece, const Vector3& size, const Vector3& at,
          const std::shared_ptr<engine::Material>& material) {
    Ref<SceneObject> look = SetPieces::Show("Look", &piece.transform(), SetPieces::Box(), material);
    look->transform().SetLocalPosition(at);
    look->transform().SetLocalScale(size);
}

// A line painted across the floor of a zone: the finish, a gate, a parking place.
void FloorMark(SceneObject& zone, const Vector3& size) {
    Look(zone, {size.x, 0.03f, size.z}, {0, -size.y / 2 + 0.02f, 0}, SetPieces::Stripes());
}

// Cones along the sides and the back of a parking place, its entry (the -z side) open.
Ref<SceneObject> Cones(const Piece& park) {
    Ref<SceneObject> cones = engine::CreateObject(park.name + " Cones");
    Transform& c = cones->transform();
    c.SetPosition(park.position);
    c.SetRotation(engine::AngleAxis(park.heading, engine::Vec3::up));
    const float x = park.size.x / 2, z = park.size.z / 2, floor = -park.size.y / 2;
    std::vector<Vector3> spots;
    for (float along = -z; along <= z + 0.01f; along += kConeGap)
        spots.push_back({-x, floor, along}), spots.push_back({x, floor, along});
    for (float across = -x + kConeGap; across < x - 0.01f; across += kConeGap)
        spots.push_back({across, floor, z});
    int n = 0;
    for (const Vector3& spot : spots) {
        Ref<SceneObject> cone = SetPieces::Show("Cone " + std::to_string(++n), &c,
                                                SetPieces::Disc(), SetPieces::Stripes());
        cone->transform().SetLocalPosition(spot);
        cone->transform().SetLocalScale({0.22f, 0.75f, 0.22f});
        auto collider = cone->AddComponent<engine::MeshCollider>();
        collider->sharedMesh = SetPieces::Disc();
        collider->convex = true;
    }
    return cones;
}

struct Play {
    std::map<std::string, Ref<SceneObject>, std::less<>> pieces;  // by name
    LevelPanels panels;
    Ref<SceneObject> hud;
    Ref<SceneObject> gates;  // the lap gates, closed by a losing obstacle
    Ref<SceneObject> spare;  // nothing to switch, for a field a level leaves unused
};

void Trigger(const Piece& p, SceneObject& o, const std::vector<Piece>& pieces, Play& play) {
    const int first = BuildIndex::FirstLevel;
    switch (p.action) {
        case TriggerAction::Finish: {
            auto t = o.AddComponent<FinishTrigger>();
            t->WinPanel = play.panels.win, t->HUD_Panel = play.hud, t->firstLevelScene = first;
            FloorMark(o, p.size);
            break;
        }
        case TriggerAction::Park: {
            auto t = o.AddComponent<ParkingZone>();
            t->WinPanel = play.panels.win, t->HUD_Panel = play.hud, t->firstLevelScene = first;
            t->Konus = p.cones ? Cones(p) : play.spare;
            FloorMark(o, p.size);
            break;
        }
        case TriggerAction::Fall: {
            auto t = o.AddComponent<DeadZone>();
            t->WinPanel = play.panels.win, t->LosePanel = play.panels.lose;
            t->HUD_Panel = play.hud, t->firstLevelScene = first;
            t->CounterEnemyDeath = p.enemies;
            break;
        }
        case TriggerAction::Lose: {
            // A solid obstacle, not a zone: the car hits it.
            o.GetComponent<engine::BoxCollider>()->isTrigger = false;
            auto t = o.AddComponent<ObjectCollision>();
            t->LoserPanel = play.panels.lose, t->RoadTrigger = play.gates, t->HUD = play.hud;
            Look(o, p.size, {0, 0, 0}, SetPieces::Stripes());
            break;
        }
        case TriggerAction::Lap: {
            auto t = o.AddComponent<RoadTrigger>();
            t->otherTrigger = play.pieces.at(p.target);
            t->CircleCounter = p.laps;
            t->FinishPanel = play.panels.win, t->HUD = play.hud, t->Parking = play.spare;
            t->firstLevelScene = first;
            FloorMark(o, p.size);
            o.transform().SetParent(&play.gates->transform());
            // Of each pair the gate listed second waits for the first.
            for (const Piece& other : pieces) {
                if (&other == &p) break;
                if (other.name == p.target) o.SetActive(false);
            }
            break;
        }
        case TriggerAction::Respawn:
            o.AddComponent<RespawnZone>()->RespawnPoint = play.pieces.at(p.target);
            break;
        case TriggerAction::Release:
        case TriggerAction::Catapult:
            break;  // the crash courses' pieces
    }
}

// One of the game's cars, not driven: pushed as one body on the box from the ground to its
// roof, which carries the "Enemy" tag that a fall zone counts.
void EnemyCar(const Piece& p, SceneObject& o, int n, Ref<EnemyCarSpawn>& spawn) {
    const CarParts car = CarLibrary::Current().BuildCar(
        kEnemyModels[size_t(n) % std::size(kEnemyModels)], &o.transform());
    const engine::Bounds shell = car.assets->shell.body->bounds();
    const float top = car.body->transform().localPosition().y + shell.max().y;
    o.tag = "Enemy";
    auto box = o.AddComponent<engine::BoxCollider>();
    box->size = Vector3{shell.size().x, top, shell.size().z};
    box->center = Vector3{shell.center.x, top / 2, shell.center.z};
    o.AddComponent<engine::Rigidbody>()->mass = kEnemyMass;
    if (p.standing) return;
    if (!spawn) spawn = engine::CreateObject("Enemy Cars")->AddComponent<EnemyCarSpawn>();
    o.transform().SetParent(&spawn->transform());
    o.SetActive(false);
    spawn->carModels.push_back(Ref<SceneObject>(o));
}

void Debris(const Piece& p, SceneObject& o) {
    auto box = o.AddComponent<engine::BoxCollider>();
    box->size = p.size;
    box->center = {0, p.size.y / 2, 0};
    Look(o, p.size, box->center, SetPieces::Concrete());
    o.AddComponent<DestroyObject>()->DestroyTime = p.lifetime;
}

}  // namespace

void PlayPieces(const LevelDescription& level, const Ref<SceneObject>& hud) {
    Transform& h = hud->transform();
    const Ref<CarReset> reset = hud->AddComponent<CarReset>();
    ui::MakeButton(
        h, "Reset", Place::At({0, 1}, {40, -260}, {220, 90}), Say(text::ResetCar),
        [reset] { reset->Reset(); }, ui::colour::Quiet, 40);

    Play play;
    // The pieces are the last root objects of their names so far: a prop may share one.
    for (const Ref<SceneObject>& root : engine::ScenePath::Roots())
        play.pieces[root->name] = root;
    play.hud = hud;
    // A level that can be won or lost gets its panels, and its countdown.
    if (Ends(level)) {
        const int scene = engine::SceneManager::GetActiveScene().buildIndex;
        play.panels = BuildLevelPanels(
            hud, BuildIndex::IsListedLevel(scene) && scene < BuildIndex::LastLevel);
        play.gates = engine::CreateObject("Lap Gates");
        play.spare = engine::CreateObject("Nothing");
    }
    if (level.timeLimit > 0) {
        auto timer = hud->AddComponent<Timer>();
        timer->time = level.timeLimit;
        timer->timerText = ui::Label(h, "Time", Place::At({0.5f, 1}, {0, -110}, {400, 80}), "", 64,
                                     ui::colour::Gold);
        timer->GameOverPanel = play.panels.lose;
        timer->HUDPanel = hud;
    }
    Ref<EnemyCarSpawn> spawn;
    int enemies = 0;
    for (const Piece& p : level.pieces) {
        SceneObject& o = *play.pieces.at(p.name);
        if (p.kind == PieceKind::Trigger)
            Trigger(p, o, level.pieces, play);
        else if (p.kind == PieceKind::EnemyCar)
            EnemyCar(p, o, enemies++, spawn);
        else if (p.kind == PieceKind::Debris)
            Debris(p, o);
    }
}

}  // namespace content
