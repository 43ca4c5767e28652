#include "content/cars/CarLibrary.h"

#include <stdexcept>
#include <string>

#include "content/AssetCache.h"
#include "content/cars/WheelModel.h"
#include "platform/core/SharedState.h"
#include "tuning/DeadFlashLight.h"
#include "tuning/NumberDead.h"

namespace content {

using engine::Material;
using engine::Ref;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

namespace {

// Indexed by wheel number less one: wheel 1 is FiveSpoke, wheel 8 is Star. The length comes from
// lenCustomWheel, so raising that without adding a style here would leave the new entry at the
// enum's zero value.
constexpr RimStyle kCustomRims[CarLibrary::lenCustomWheel] = {
    RimStyle::FiveSpoke, RimStyle::SplitSpoke, RimStyle::Turbine,  RimStyle::Mesh,
    RimStyle::Dish,      RimStyle::ThreeBlade, RimStyle::TenSpoke, RimStyle::Star};

// Even entries are left and odd ones right, the same parity by which BuildCar turns the rims. Six
// names, like the six slots of CarParts::wheels, limit a car to six mounts.
constexpr const char* kMountNames[6] = {"FrontLeft", "FrontRight", "RearLeft",
                                        "RearRight", "RearLeft2",  "RearRight2"};

// The materials must follow the order of the mesh's sub-meshes, such as body colour then glass for
// the mirrors.
Ref<engine::MeshRenderer> Render(const Ref<SceneObject>& o, std::shared_ptr<engine::Mesh> mesh,
                                 std::vector<std::shared_ptr<Material>> materials) {
    o->AddComponent<engine::MeshFilter>()->sharedMesh = std::move(mesh);
    auto renderer = o->AddComponent<engine::MeshRenderer>();
    renderer->sharedMaterials = std::move(materials);
    return renderer;
}

std::shared_ptr<Material> DecalMaterial(std::string name,
                                        std::shared_ptr<engine::Texture> texture) {
    auto m = std::make_shared<Material>(std::move(name));
    m->shader = "Transparent";
    m->SetColor(engine::Color::white());
    m->SetMainTexture(std::move(texture));
    return m;
}

// The game's library: its materials live for one engine's run.
std::unique_ptr<CarLibrary> theLibrary;
// The reset destroys the assets, so no CarParts::assets pointer or reference from Car may be used
// after it.
const engine::SharedState shared([] { theLibrary.reset(); });

// The unit wheel of every rim style, for the whole process.
AssetCache<std::shared_ptr<engine::Mesh>, RimStyle>& WheelMeshes() {
    static AssetCache<std::shared_ptr<engine::Mesh>, RimStyle> meshes([](const RimStyle& style) {
        return MakeWheelMesh(style, "Wheel " + std::to_string(static_cast<int>(style)));
    });
    return meshes;
}

// Every car's shapes, for the whole process; each engine paints its own copy.
AssetCache<CarAssets>& CarShapes() {
    static AssetCache<CarAssets> shapes([](const int& carIndex) {
        return BuildCarShapes(carIndex, WheelMeshes()[CarModels()[carIndex].design.stockRim]);
    });
    return shapes;
}

// The sticker and flag pictures, for the whole process.
AssetCache<std::shared_ptr<engine::Texture>>& StickerTextures() {
    static AssetCache<std::shared_ptr<engine::Texture>> textures(
        [](const int& n) { return MakeStickerTexture(n); });
    return textures;
}
AssetCache<std::shared_ptr<engine::Texture>>& FlagTextures() {
    static AssetCache<std::shared_ptr<engine::Texture>> textures(
        [](const int& n) { return MakeFlagTexture(n); });
    return textures;
}

}  // namespace

CarLibrary::CarLibrary() : common_(CommonMaterials::Make()) {}

CarLibrary& CarLibrary::Current() {
    if (!theLibrary) theLibrary = std::make_unique<CarLibrary>();
    return *theLibrary;
}

const CarAssets& CarLibrary::Car(int carIndex) {
    if (carIndex < 0 || carIndex >= kCarCount)
        throw std::out_of_range("no car " + std::to_string(carIndex));
    auto& slot = cars_[carIndex];
    if (!slot) {
        slot = std::make_unique<CarAssets>(CarShapes()[carIndex]);
        PaintCar(*slot, common_);
    }
    return *slot;
}

void CarLibrary::PrepareAll() {
    for (int i = 0; i < kCarCount; ++i)
        Car(i);
}

CarParts CarLibrary::BuildCar(int carIndex, Transform* parent, const BuildOptions& options) {
    const CarAssets& a = Car(carIndex);
    CarParts p;
    p.assets = &a;
    p.root = options.asTemplate ? engine::CreateTemplate(a.name, parent)
                                : engine::CreateObject(a.name, parent);
    // Built switched off, so that nothing starts before the car is whole.
    p.root->SetActive(false);
    Transform& root = p.root->transform();
    root.SetLocalPosition(options.position);
    root.SetLocalRotation(options.rotation);
    auto child = [](const char* name, const Ref<SceneObject>& under) {
        return engine::CreateObject(name, &under->transform());
    };

    p.body = child("Body", p.root);
    p.bodyRenderer = Render(p.body, a.shell.body, a.bodyMaterials);
    p.bodyRenderer->contactShadow = true;  // it stands on the floor at every quality
    p.collider = p.body->AddComponent<engine::MeshCollider>();
    p.collider->sharedMesh = a.shell.body;
    p.collider->convex = true;
    p.deformer = p.body->AddComponent<MeshDeformer::MeshDeformer>();
    p.deformer->minCollisionVelocity = a.crumple.minCollisionVelocity;
    p.deformer->maxCollisionVelocity = a.crumple.maxCollisionVelocity;
    p.deformer->deformationMagnitudeScale = a.crumple.deformationMagnitudeScale;

    p.interior = child("Interior", p.body);
    p.interior->transform().SetLocalPosition(a.interior.anchor);
    Render(p.interior, a.interior.mesh, {a.ColorSalonMat, a.common.trim});
    if (a.shell.flagWindow) {
        p.GlassMeshRend =
            Render(child("RearWindow", p.body), a.shell.flagWindow, {a.ColorClassMat});
        p.numberMatStickGlass = a.numberMatStickGlass;
    }
    if (a.shell.sticker >= 0) {
        p.HoodMeshRend = p.bodyRenderer;
        p.numberMatStickHood = a.numberMatStickHood;
    }
    Render(child("Mirrors", p.body), a.mirrors, {a.ColorAutoMat, a.common.mirror});
    if (a.extra) Render(child("Extra", p.body), a.extra, a.extraMaterials);
    if (a.spareWheel) {
        auto spare = child("SpareWheel", p.body);
        spare->transform().SetLocalPosition(a.spareWheelPlace);
        spare->transform().SetLocalRotation(engine::AngleAxis(90, {0, 1, 0}));  // face to the rear
        spare->transform().SetLocalScale(a.wheelScale);
        Render(spare, a.stockWheel, {a.common.tyre, a.StockColorDisk});
    }

    p.details = child("Details", p.root);  // empty: the bumpers and lamps are the body's

    p.wheelMounts = child("WheelMounts", p.root);
    std::vector<Ref<Transform>> wheelTransforms;
    for (size_t k = 0; k < a.wheelMounts.size(); ++k) {
        auto mount = child(kMountNames[k], p.wheelMounts);
        mount->transform().SetLocalPosition(a.wheelMounts[k]);
        auto hub = child("Hub", mount);
        auto wheel = child("Wheel", hub);
        wheel->transform().SetLocalScale(a.wheelScale);
        // Left wheels turn their rims outwards.
        if (k % 2 == 0) wheel->transform().SetLocalRotation(engine::AngleAxis(180, {0, 1, 0}));
        Render(wheel, a.stockWheel, {a.common.tyre, a.StockColorDisk});
        p.wheels[k] = wheel;
        wheelTransforms.emplace_back(wheel->transform());
    }
    child("Chassis", p.root);
    p.plateFront = child("PlateFront", p.root);
    p.plateBack = child("PlateBack", p.root);

    if (options.driving) {
        const CarModel& m = *a.model;
        p.rigidbody = p.root->AddComponent<engine::Rigidbody>();
        p.rigidbody->mass = m.mass;
        // The mass sits low between the axles, where engine, floor and axles put it: a car
        // that hits a wall stays down, and one that corners hard stays on its wheels.
        const Vector3 frontAxle = a.wheelMounts.front(), rearAxle = a.wheelMounts.back();
        p.rigidbody->SetCenterOfMass(
            {0, m.design.wheelRadius + 0.1f, 0.5f * (frontAxle.z + rearAxle.z)});
        p.vehicle = p.root->AddComponent<engine::VehicleController>();
        p.vehicle->wheels = wheelTransforms;
        p.vehicle->drive = m.drive;
        p.vehicle->motorForce = m.motorForce;
        p.vehicle->reverseForce = 0.5f * m.motorForce;
        p.vehicle->brakeForce = m.brakeForce;
        p.vehicle->suspensionRestLength = m.suspensionRestLength;
    }
    if (options.fittings) Fit(p, options.driving);
    p.root->SetActive(options.active);
    return p;
}

void CarLibrary::Fit(CarParts& p, bool driving) {
    const CarAssets& a = *p.assets;
    p.plates = p.root->AddComponent<SelectNumber>();
    const std::pair<PlateSide, Vector3> sides[2] = {
        {PlateSide::Front, a.shell.detailPlaces.plateFront},
        {PlateSide::Back, a.shell.detailPlaces.plateBack}};
    for (int k = 0; k < 2; ++k) {
        const Ref<SceneObject>& holder = k == 0 ? p.plateFront : p.plateBack;
        PlateParts& plate = p.plate[k] = BuildLicencePlate(sides[k].first, &holder->transform());
        plate.object->transform().SetLocalPosition(sides[k].second);
        plate.object->AddComponent<NumberDead>();
        p.plates->matMesh.push_back(plate.renderer);
    }

    if (!a.lightKit) return;
    LightKitParts& kit = p.kit = BuildLightKit(&p.body->transform());
    Transform& t = kit.root->transform();
    t.SetLocalPosition(a.roofKit.position);
    t.SetLocalScale(Vector3(a.roofKit.scale));
    kit.siren1->AddComponent<DeadFlashLight>();
    kit.siren2->AddComponent<DeadFlashLight>();
    if (!driving) return;  // the siren runs in a level; the garage only shows the kit
    SirenSystem& siren = *(p.siren = kit.root->AddComponent<SirenSystem>());
    // The profile keeps a kit per garage position, which shows the car of its own number.
    siren.iCar = a.carIndex;
    siren.Red = kit.Red;
    siren.Blue = kit.Blue;
    siren.lightRed = kit.lightRed;
    siren.lightBlue = kit.lightBlue;
    siren.lightRed2 = kit.lightRed2;
    siren.lightBlue2 = kit.lightBlue2;
    siren.siren1 = kit.siren1;
    siren.siren2 = kit.siren2;
    siren.timeSiren = kit.timeSiren;
    siren.audioSiren = kit.audioSiren;
    siren.audioSignal1 = kit.audioSignal1;
    siren.audioSignal2 = kit.audioSignal2;
    siren.audioSignal3 = kit.audioSignal3;
    siren.audioSignal4 = kit.audioSignal4;
}

// The null at entry 0 makes the index equal the wheel number, giving nine entries for eight rims.
// Wheels of one number share a material, so recolouring it changes them all.
const std::vector<std::shared_ptr<Material>>& CarLibrary::ColorDisk() {
    if (rims_.empty()) {
        rims_.push_back(nullptr);
        for (int w = 1; w <= lenCustomWheel; ++w) {
            auto m = std::make_shared<Material>("Rim " + std::to_string(w));
            m->SetColor(engine::Color::white());
            m->DeclareFloat("_Glossiness", 0.7f);
            rims_.push_back(std::move(m));
        }
    }
    return rims_;
}

const std::shared_ptr<engine::Mesh>& CarLibrary::CustomWheelMesh(int wheelNumber) {
    // Number 0, the stock wheel, is refused too, since it would index the table at -1.
    if (wheelNumber < 1 || wheelNumber > lenCustomWheel)
        throw std::out_of_range("no custom wheel " + std::to_string(wheelNumber));
    return WheelMesh(kCustomRims[wheelNumber - 1]);
}

const std::shared_ptr<engine::Mesh>& CarLibrary::WheelMesh(RimStyle style) {
    return WheelMeshes()[style];
}

Ref<SceneObject> CarLibrary::BuildCustomWheel(int wheelNumber, Transform* parent, bool asTemplate) {
    // Fetched first so that a bad number throws before any object is created, and before it can
    // index ColorDisk.
    const auto& mesh = CustomWheelMesh(wheelNumber);
    auto wheel = asTemplate ? engine::CreateTemplate("Rim " + std::to_string(wheelNumber), parent)
                            : engine::CreateObject("Rim " + std::to_string(wheelNumber), parent);
    Render(wheel, mesh, {common_.tyre, ColorDisk()[wheelNumber]});
    return wheel;
}

const std::vector<std::shared_ptr<Material>>& CarLibrary::Stickers() {
    if (stickers_.empty())
        for (int n = 0; n < kStickerCount; ++n)
            stickers_.push_back(
                DecalMaterial("Sticker " + std::to_string(n), StickerTextures()[n]));
    return stickers_;
}

const std::vector<std::shared_ptr<Material>>& CarLibrary::Flags() {
    if (flags_.empty())
        for (int n = 0; n < kFlagCount; ++n)
            flags_.push_back(DecalMaterial("Flag " + std::to_string(n), FlagTextures()[n]));
    return flags_;
}

}  // namespace content
