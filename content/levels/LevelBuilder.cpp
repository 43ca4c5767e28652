#include "content/levels/LevelBuilder.h"

#include <memory>
#include <string>

#include "content/BuildIndex.h"
#include "content/cars/CarLibrary.h"
#include "content/levels/CoursePieces.h"
#include "content/levels/DriveUi.h"
#include "content/levels/LevelPieces.h"
#include "content/props/ChaseCamera.h"
#include "content/props/SetPieces.h"
#include "content/ui/Widgets.h"
#include "levels/DriftCheck.h"
#include "levels/SetStickAndFlag.h"
#include "levels/StartGame.h"
#include "platform/core/Objects.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Light.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "shell/Reflection.h"

namespace content {

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

const std::shared_ptr<engine::Material>& MaterialOf(Finish finish) {
    switch (finish) {
        case Finish::Asphalt:
            return SetPieces::Asphalt();
        case Finish::Stripes:
            return SetPieces::Stripes();
        case Finish::Crate:
            return SetPieces::Crate();
        case Finish::Cone:
            return SetPieces::ConePaint();
        case Finish::Road:
            return SetPieces::Road();
        case Finish::Kerb:
            return SetPieces::KerbPaint();
        case Finish::Water:
            return SetPieces::Water();
        case Finish::Concrete:
            break;
    }
    return SetPieces::Concrete();
}

// A prop's mesh; a road's or a kerb's is made for its length, so its markings keep their
// spacing however long it is.
const std::shared_ptr<engine::Mesh>& MeshOf(const Prop& prop) {
    switch (prop.shape) {
        case PropShape::Ramp:
            return SetPieces::Wedge();
        case PropShape::Cylinder:
            return SetPieces::Disc();
        case PropShape::Cone:
            return SetPieces::Cone();
        case PropShape::Barrier:
            return SetPieces::Barrier();
        case PropShape::Road:
            return SetPieces::RoadStrip(prop.size.z);
        case PropShape::Kerb:
            return SetPieces::Kerb(prop.size.z);
        case PropShape::Water:
            return SetPieces::Ground();
        case PropShape::Box:
        case PropShape::Crate:
            break;
    }
    return SetPieces::Box();
}

void Place(Transform& t, const Vector3& position, float heading) {
    t.SetPosition(position);
    t.SetRotation(engine::AngleAxis(heading, engine::Vec3::up));
}

// A static prop: its mesh in its finish, scaled to its size, and a collider of its shape: a
// crate and a road strip are the boxes they look, the rest the hull of their mesh.
void BuildProp(const Prop& prop, Transform* parent) {
    const std::shared_ptr<engine::Mesh>& mesh = MeshOf(prop);
    Ref<SceneObject> o = SetPieces::Show(prop.name, parent, mesh, MaterialOf(prop.finish));
    Transform& t = o->transform();
    if (prop.shape == PropShape::Water) {
        // The sheet at the top of its size, on the water layer (reflections leave it out);
        // in the water finish it mirrors what stands about it. Nothing collides with it.
        Place(t, prop.position + Vector3{0, prop.size.y, 0}, prop.heading);
        t.SetLocalScale(
            {prop.size.x / SetPieces::kGroundSize, 1, prop.size.z / SetPieces::kGroundSize});
        o->layer = Reflection::kWaterLayer;
        if (prop.finish == Finish::Water)
            o->AddComponent<Reflection>()->reflectionQuality = ReflectionQuality::Medium;
        return;
    }
    Place(t, prop.position, prop.heading);
    // The drum's mesh is of radius 1: its width and length are its diameters.
    t.SetLocalScale(prop.shape == PropShape::Cylinder ? prop.size * Vector3(0.5f, 1, 0.5f)
                                                      : prop.size);
    if (prop.shape == PropShape::Crate || prop.shape == PropShape::Road) {
        auto box = o->AddComponent<engine::BoxCollider>();
        box->center = mesh->bounds().center;
        box->size = mesh->bounds().size();
        return;
    }
    auto collider = o->AddComponent<engine::MeshCollider>();
    collider->sharedMesh = mesh;
    collider->convex = true;
}

// A game piece where it stands; a trigger zone or a finish marker senses the box of its
// size. What a crash-course piece does is given to it by CoursePieces.
Ref<SceneObject> BuildPiece(const Piece& piece, Transform* parent) {
    Ref<SceneObject> o = engine::CreateObject(piece.name, parent);
    Place(o->transform(), piece.position, piece.heading);
    if (piece.kind == PieceKind::Trigger || piece.kind == PieceKind::FinishMarker) {
        auto zone = o->AddComponent<engine::BoxCollider>();
        zone->size = piece.size;
        zone->isTrigger = true;
    }
    return o;
}

void BuildGround(const LevelDescription& level) {
    auto sun = engine::CreateObject("Sun")->AddComponent<engine::Light>();
    sun->type = engine::LightType::Directional;
    sun->color = {1, 0.96f, 0.88f, 1};
    sun->intensity = 1;
    sun->transform().SetEulerAngles({48, -35, 0});
    if (!level.ground) return;
    auto ground =
        SetPieces::Show("Ground", nullptr, SetPieces::Ground(), MaterialOf(level.groundFinish));
    auto floor = ground->AddComponent<engine::BoxCollider>();
    floor->size = {SetPieces::kGroundSize, 1, SetPieces::kGroundSize};
    floor->center = {0, -0.5f, 0};
}

void BuildCamera(const LevelDescription& level) {
    auto camera = engine::CreateObject("Main Camera");
    camera->tag = "MainCamera";
    camera->transform().SetPosition(level.spawn.position + level.camera.offset);
    auto view = camera->AddComponent<engine::Camera>();
    view->fieldOfView = level.camera.fieldOfView;
    view->farClipPlane = level.camera.farClip;
    camera->AddComponent<ChaseCamera>();
}

// In a drift level the rear tyres hold this share of the front's grip, so that a car thrown
// into a bend swings its tail out, whichever wheels it drives.
constexpr float kDriftRearGrip = 0.4f;

// The car templates: every car as it drives, its look on the same materials as the
// garage's car, so the stored look shows.
void BuildCarTemplates(StartGame& s, bool slick) {
    CarLibrary& library = CarLibrary::Current();
    for (int k = 0; k < CarLibrary::kCarCount; ++k) {
        const CarParts car = library.BuildCar(
            k, nullptr, {.asTemplate = true, .driving = true, .active = false, .fittings = true});
        car.root->tag = car.body->tag = "Player";
        auto decals = car.root->AddComponent<SetStickAndFlag>();
        decals->MeshRendHood = car.HoodMeshRend;
        decals->MeshRendGlass = car.GlassMeshRend;
        decals->iStick = car.numberMatStickHood;
        decals->iFlag = car.numberMatStickGlass;
        // Drift scoring rides on every car; the set-up switches it off outside drift levels.
        auto drift = car.root->AddComponent<DriftCheck>();
        drift->rg = car.rigidbody;
        drift->car = car.vehicle;
        if (slick) car.vehicle->rearGrip = kDriftRearGrip;
        s.auto_.push_back(car.root);
        s.ColorGlassMat.push_back(car.assets->ColorClassMat);
        s.ColorAutoMat.push_back(car.assets->ColorAutoMat);
    }
    for (int w = 1; w <= CarLibrary::lenCustomWheel; ++w)
        s.wheels.push_back(library.BuildCustomWheel(w, nullptr, true));
    s.matStickers = library.Stickers();
    s.matFlags = library.Flags();
}

}  // namespace

Ref<SceneObject> BuildFrame(LevelDescription level) {
    level.props.clear();
    level.pieces.clear();
    return BuildLevel(level);
}

std::vector<Ref<SceneObject>> BuildSet(const LevelDescription& level, Transform* parent) {
    for (const Prop& prop : level.props)
        BuildProp(prop, parent);
    std::vector<Ref<SceneObject>> pieces;
    for (const Piece& piece : level.pieces)
        pieces.push_back(BuildPiece(piece, parent));
    return pieces;
}

Ref<SceneObject> BuildLevel(const LevelDescription& level) {
    const Ref<StartGame> setUp = engine::CreateObject("Set-up")->AddComponent<StartGame>();
    BuildGround(level);
    const std::vector<Ref<SceneObject>> pieces = BuildSet(level, nullptr);
    BuildCamera(level);

    StartGame& s = *setUp;
    s.GameControler =
        BuildDriveUi(level.controls, [setUp] { setUp->loadScene(BuildIndex::Garage); });
    PlayPieces(level, s.GameControler);
    // A level with a drift record slot shows the stored record at the top right.
    if (level.flags.driftRecordMode > 0)
        s.RecordDrift = ui::Label(s.GameControler->transform(), "Record",
                                  ui::Place::At({1, 1}, {-40, -30}, {400, 60}), "", 40);
    if (level.flags.driftCheck) BuildDriftLabels(s.GameControler->transform(), s);
    BuildCarTemplates(s, level.flags.driftCheck);
    s.pos = level.spawn.position;
    s.angle = level.spawn.heading;
    s.driftCheck = level.flags.driftCheck;
    s.scoreUI = level.flags.scoreUI;
    s.driftRecordMode = level.flags.driftRecordMode;
    CourseScene course;
    course.drive = s.GameControler;
    BuildCoursePieces(level.pieces, pieces, nullptr, course);
    return s.GameControler;
}

}  // namespace content
