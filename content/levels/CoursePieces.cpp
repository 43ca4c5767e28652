#include "content/levels/CoursePieces.h"

#include <string>

#include "content/BuildIndex.h"
#include "content/props/SetPieces.h"
#include "content/text/Strings.h"
#include "content/ui/Widgets.h"
#include "levels/CatTrigger.h"
#include "levels/CatapultLauncher.h"
#include "levels/CatapultScript.h"
#include "levels/Catapults.h"
#include "levels/CatapultsX.h"
#include "levels/DeadZone.h"
#include "levels/FinishTrigger.h"
#include "levels/KrestikAddForce.h"
#include "levels/KrestikTrigger.h"
#include "levels/OnOffButStartCat.h"
#include "levels/StartCat.h"
#include "platform/core/Objects.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "profile/StaticVar.h"

namespace content {

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

constexpr float kCrossMass = 80;   // kilograms
constexpr float kCrossBar = 2.4f;  // the length of each of its three bars, metres
constexpr float kArmMass = 400;    // kilograms

// A solid box of `size` under `parent`, its middle `centre` from the parent, shown in the
// finish and collided with.
Ref<SceneObject> SolidBox(Transform& parent, std::string name, const Vector3& centre,
                          const Vector3& size, const std::shared_ptr<engine::Material>& finish) {
    Ref<SceneObject> box = SetPieces::Show(std::move(name), &parent, SetPieces::Box(), finish);
    box->transform().SetLocalPosition(centre);
    box->transform().SetLocalScale(size);
    box->AddComponent<engine::BoxCollider>();
    return box;
}

// A cross: three bars crossing at its middle, waiting inactive for its release, then flung
// along its own up direction, which leans `pitch` toward its heading.
void BuildCross(const Piece& piece, SceneObject& cross) {
    cross.transform().SetRotation(engine::Euler(piece.pitch, piece.heading, 0));
    Transform& t = cross.transform();
    const float w = kCrossBar * 0.1f;
    SolidBox(t, "Bar X", {0, 0, 0}, {kCrossBar, w, w}, SetPieces::Stripes());
    SolidBox(t, "Bar Y", {0, 0, 0}, {w, kCrossBar, w}, SetPieces::Stripes());
    SolidBox(t, "Bar Z", {0, 0, 0}, {w, w, kCrossBar}, SetPieces::Stripes());
    const auto body = cross.AddComponent<engine::Rigidbody>();
    body->mass = kCrossMass;
    const auto launch = cross.AddComponent<KrestikAddForce>();
    launch->speed = piece.speed;
    launch->rg = body;
    cross.SetActive(false);
}

// A beam lying loose: the box of its size about its position.
void BuildBeam(const Piece& piece, SceneObject& beam) {
    SolidBox(beam.transform(), "Wood", {0, 0, 0}, piece.size, SetPieces::Concrete());
    beam.AddComponent<engine::Rigidbody>()->mass = piece.mass;
}

// A catapult's arm: the box of its size standing on its position, hinged to the world at
// its front edge (along its heading), the rest of it free to swing up: angles count up as
// the free end rises, from lying flat at 0. The motor is off until the launcher fires.
Ref<engine::HingeJoint> BuildArm(const Piece& piece, SceneObject& arm) {
    SolidBox(arm.transform(), "Arm", {0, piece.size.y / 2, 0}, piece.size, SetPieces::Stripes());
    const auto body = arm.AddComponent<engine::Rigidbody>();
    body->mass = kArmMass;
    const auto hinge = arm.AddComponent<engine::HingeJoint>();
    hinge->anchor = {0, 0, piece.size.z / 2};
    hinge->axis = {1, 0, 0};
    hinge->motor = {.targetVelocity = piece.motorSpeed, .force = piece.motorForce};
    hinge->useLimits = true;
    hinge->limits = {.min = piece.limitMin, .max = piece.limitMax};
    return hinge;
}

// The start button: an inactive control of the drive that a catapult's zone shows; it
// fires the launcher of the level being played, found when pressed (a course's launcher
// is a copy made when the course is placed).
Ref<SceneObject> StartButton(CourseScene& scene) {
    if (scene.startButton) return scene.startButton;
    const Ref<engine::Button> button = ui::MakeButton(
        scene.drive->transform(), "Start", ui::Place::At({1, 0}, {-40, 330}, {430, 120}),
        Say(text::Launch),
        [] {
            const Ref<SceneObject> holder = SceneObject::FindWithTag(kLauncherTag);
            if (!holder) throw engine::MissingReference("no catapult launcher in the level");
            holder->GetComponent<CatapultLauncher>()->StartMotor();
        },
        ui::colour::Primary, 56);
    scene.startButton = Ref<SceneObject>(button->sceneObject());
    scene.startButton->SetActive(false);
    return scene.startButton;
}

// A level's one launcher, of the kind its catapults name, on an object of its own.
struct LauncherOf {
    Ref<Catapults> course;
    Ref<CatapultsX> xtreme;
    Ref<CatapultScript> zone;
};

LauncherOf BuildLauncher(Launcher kind, Transform* root, CourseScene& scene) {
    // An Xtreme level's launcher is its template's root, where the level host looks for it.
    const Ref<SceneObject> holder = kind == Launcher::Xtreme && root
                                        ? Ref<SceneObject>(root->sceneObject())
                                        : engine::CreateObject("Launcher", root);
    holder->tag = kLauncherTag;
    LauncherOf launcher;
    switch (kind) {
        case Launcher::Course:
            launcher.course = holder->AddComponent<Catapults>();
            launcher.course->butStart = StartButton(scene);
            break;
        case Launcher::Xtreme:
            // The Xtreme launcher hides the button published for it.
            launcher.xtreme = holder->AddComponent<CatapultsX>();
            StaticVar::butStart = StartButton(scene);
            break;
        case Launcher::Zone:
            launcher.zone = holder->AddComponent<CatapultScript>();
            launcher.zone->butStart = StartButton(scene);
            break;
    }
    return launcher;
}

const Piece* Named(const std::vector<Piece>& pieces, const std::string& name, size_t* at) {
    for (size_t k = 0; k < pieces.size(); ++k)
        if (pieces[k].name == name) return *at = k, &pieces[k];
    return nullptr;
}

// The zone of catapult number k: it arms that catapult on the level's launcher.
void BuildCatapultZone(SceneObject& zone, const LauncherOf& launcher, int k,
                       const Ref<engine::HingeJoint>& arm, CourseScene& scene) {
    const Ref<SceneObject> self(zone);
    if (launcher.course) {
        const auto z = zone.AddComponent<StartCat>();
        z->butStart = StartButton(scene);
        z->nCatapults = k;
        launcher.course->hj.push_back(arm);
        launcher.course->Trigger.push_back(self);
    } else if (launcher.xtreme) {
        const auto z = zone.AddComponent<OnOffButStartCat>();
        z->butStart = StartButton(scene);
        z->nCatapults = k;
        launcher.xtreme->hj.push_back(arm);
        launcher.xtreme->Trigger.push_back(self);
    } else {
        const auto z = zone.AddComponent<CatTrigger>();
        z->hj = arm;
        z->Trigger = self;
    }
}

}  // namespace

void BuildCoursePieces(const std::vector<Piece>& pieces,
                       const std::vector<Ref<SceneObject>>& objects, Transform* root,
                       CourseScene& scene) {
    LauncherOf launcher;
    int catapults = 0;
    for (size_t k = 0; k < pieces.size(); ++k) {
        const Piece& piece = pieces[k];
        SceneObject& o = *objects[k];
        switch (piece.kind) {
            case PieceKind::Cross:
                BuildCross(piece, o);
                break;
            case PieceKind::Beam:
                BuildBeam(piece, o);
                break;
            case PieceKind::Catapult: {
                if (catapults == 0) launcher = BuildLauncher(piece.launcher, root, scene);
                const Ref<engine::HingeJoint> arm = BuildArm(piece, o);
                // The file gives each catapult one zone; it takes the catapult's number.
                for (size_t z = 0; z < pieces.size(); ++z)
                    if (pieces[z].kind == PieceKind::Trigger &&
                        pieces[z].action == TriggerAction::Catapult &&
                        pieces[z].target == piece.name)
                        BuildCatapultZone(*objects[z], launcher, catapults, arm, scene);
                ++catapults;
                break;
            }
            case PieceKind::Trigger:
                if (piece.action == TriggerAction::Release) {
                    size_t at = 0;
                    if (!Named(pieces, piece.target, &at)) break;
                    const auto release = o.AddComponent<KrestikTrigger>();
                    release->ForceObject = objects[at];
                    release->time = piece.delay;
                } else if (piece.action == TriggerAction::Finish && scene.win) {
                    const auto finish = o.AddComponent<FinishTrigger>();
                    finish->WinPanel = scene.win;
                    finish->HUD_Panel = scene.drive;
                    finish->firstLevelScene = BuildIndex::LevelHost;
                } else if (piece.action == TriggerAction::Fall && scene.lose) {
                    const auto fall = o.AddComponent<DeadZone>();
                    fall->WinPanel = scene.win;
                    fall->LosePanel = scene.lose;
                    fall->HUD_Panel = scene.drive;
                    fall->LastLevel = true;
                }
                break;
            default:
                break;
        }
    }
}

}  // namespace content
