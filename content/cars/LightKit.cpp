#include "content/cars/LightKit.h"

#include "content/AssetCache.h"
#include "content/cars/MeshBuilder.h"
#include "content/sounds/CarSounds.h"
#include "platform/core/SharedState.h"
#include "platform/graphics/MeshFilter.h"
#include "platform/graphics/Renderer.h"

namespace content {

using engine::Color;
using engine::Ref;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kBaseHeight = 0.045f;
// 0.12 - 0.045 = 0.075, so bar and lamps together come to exactly the kit's height.
constexpr float kLampHeight = kLightKitHeight - kBaseHeight;
constexpr float kLampWidth = 0.2f, kLampDepth = 0.2f;
// A unit's middle, and its lamps' middles within it (the outer lamp first).
constexpr float kUnitX = 0.23f, kLampX = 0.11f;

// The meshes, shared by every kit of the process, and the bar's material, by every kit of
// the engine.
struct KitAssets {
    std::shared_ptr<engine::Mesh> base, lamps;
    std::shared_ptr<engine::Material> bar;
};
// Empty until the first kit is built, and emptied again by the reset hook below, after which the
// next kit builds new assets.
std::shared_ptr<const KitAssets> shared;
const engine::SharedState sharedReset([] { shared.reset(); });

KitAssets MakeKitMeshes(const int&) {
    KitAssets assets;
    MeshBuilder base(1);
    base.AddTaperedBox(0, {0, 0, 0}, {kLightKitWidth / 2, kLightKitDepth / 2},
                       {kLightKitWidth / 2 - 0.01f, kLightKitDepth / 2 - 0.01f}, kBaseHeight);
    assets.base = std::move(base).Build("SirenBar");
    // Sub-mesh 0 the outer lamp, 1 the inner one, each a block with sloping sides.
    MeshBuilder lamps(2);
    const Vector2 bottom{kLampWidth / 2 - 0.005f, kLampDepth / 2};
    const Vector2 top{kLampWidth / 2 - 0.02f, kLampDepth / 2 - 0.03f};
    lamps.AddTaperedBox(0, {-kLampX, 0, 0}, bottom, top, kLampHeight);
    lamps.AddTaperedBox(1, {kLampX, 0, 0}, bottom, top, kLampHeight);
    assets.lamps = std::move(lamps).Build("SirenLamps");
    return assets;
}

const KitAssets& Assets() {
    if (shared) return *shared;
    static AssetCache<KitAssets> meshes(MakeKitMeshes);
    auto assets = std::make_shared<KitAssets>(meshes[0]);
    assets->bar = std::make_shared<engine::Material>("SirenBar");
    assets->bar->SetColor({0.12f, 0.12f, 0.13f, 1});
    shared = std::move(assets);
    return *shared;
}

std::shared_ptr<engine::Material> LampMaterial(const char* name, const Color& glass) {
    auto m = std::make_shared<engine::Material>(name);
    m->SetColor(glass);
    m->SetColor(kEmissionColor, Color::black());
    return m;
}

Ref<engine::Light> AddLight(const Ref<SceneObject>& unit, const char* name, float x,
                            const Color& colour, float intensity) {
    auto light = engine::CreateObject(name, unit->transform())->AddComponent<engine::Light>();
    light->transform().SetLocalPosition({x, kLampHeight, 0});
    light->type = engine::LightType::Point;
    light->color = colour;
    light->intensity = intensity;
    light->range = 0;
    return light;
}

struct Unit {
    Ref<SceneObject> object;
    Ref<engine::Light> red, blue;
    Ref<engine::BoxCollider> trigger;
};

// A lamp unit at x on the bar: the red lamp outside, the blue lamp inside. The right-hand
// unit is the left one turned half round, so its red lamp is outside too. The lights of the
// unit that reaches far are soft: they tint the ground round the car, not the whole ground.
Unit AddUnit(const LightKitParts& kit, const char* name, float x, float intensity) {
    Unit unit;
    unit.object = engine::CreateObject(name, kit.root->transform());
    unit.object->transform().SetLocalPosition({x, kBaseHeight, 0});
    if (x > 0) unit.object->transform().SetLocalEulerAngles({0, 180, 0});
    unit.object->AddComponent<engine::MeshFilter>()->sharedMesh = Assets().lamps;
    unit.object->AddComponent<engine::MeshRenderer>()->sharedMaterials = {kit.Red, kit.Blue};
    unit.trigger = unit.object->AddComponent<engine::BoxCollider>();
    unit.trigger->isTrigger = true;
    unit.trigger->center = {0, kLampHeight / 2, 0};
    unit.trigger->size = {2 * kLampX + kLampWidth, kLampHeight, kLampDepth};
    unit.red = AddLight(unit.object, "RedLight", -kLampX, Color::red(), intensity);
    unit.blue = AddLight(unit.object, "BlueLight", kLampX, Color::blue(), intensity);
    return unit;
}

Ref<engine::AudioSource> AddSource(const Ref<SceneObject>& root,
                                   std::shared_ptr<engine::AudioClip> clip, bool loop) {
    auto source = root->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->loop = loop;
    source->clip = std::move(clip);
    return source;
}

}  // namespace

LightKitParts BuildLightKit(engine::Transform* parent) {
    LightKitParts kit;
    kit.root = engine::CreateObject("FlashLights", parent);
    kit.Red = LampMaterial("SirenRed", {0.55f, 0.04f, 0.04f, 1});
    kit.Blue = LampMaterial("SirenBlue", {0.04f, 0.1f, 0.6f, 1});

    auto bar = engine::CreateObject("Base", kit.root->transform());
    bar->AddComponent<engine::MeshFilter>()->sharedMesh = Assets().base;
    bar->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(Assets().bar);

    const Unit far = AddUnit(kit, "Siren1", -kUnitX, 0.35f);
    const Unit near = AddUnit(kit, "Siren2", kUnitX, 2);
    kit.siren1 = far.object;
    kit.lightRed2 = far.red;
    kit.lightBlue2 = far.blue;
    kit.siren1Trigger = far.trigger;
    kit.siren2 = near.object;
    kit.lightRed = near.red;
    kit.lightBlue = near.blue;
    kit.siren2Trigger = near.trigger;

    const CarSounds& sounds = CarSounds::Shared();
    kit.audioSiren = AddSource(kit.root, sounds.siren, true);
    kit.audioSignal1 = AddSource(kit.root, sounds.horns[0], false);
    kit.audioSignal2 = AddSource(kit.root, sounds.horns[1], false);
    kit.audioSignal3 = AddSource(kit.root, sounds.horns[2], false);
    kit.audioSignal4 = AddSource(kit.root, sounds.horns[3], false);
    return kit;
}

}  // namespace content
