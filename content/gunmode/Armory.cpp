#include "content/gunmode/Armory.h"

#include <algorithm>
#include <stdexcept>

#include "content/gunmode/GunLayers.h"
#include "content/gunmode/WeaponMeshes.h"
#include "content/props/SetPieces.h"
#include "content/sounds/WeaponSounds.h"
#include "gunmode/AimRocketControl.h"
#include "gunmode/BulletPlayer.h"
#include "gunmode/Gun.h"
#include "gunmode/GunRotate.h"
#include "gunmode/StartGameGun.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Objects.h"
#include "platform/core/SharedState.h"
#include "platform/graphics/MeshFilter.h"
#include "platform/graphics/Renderer.h"
#include "platform/graphics/TrailRenderer.h"
#include "platform/physics/SphereCollider.h"

namespace content {

namespace {

using engine::Color;
using engine::Material;
using engine::Ref;
using engine::SceneObject;
using MaterialPtr = std::shared_ptr<Material>;

const std::vector<GunStats> kGuns = {
    {"Sparrow", 0, 10, 10, 0.5f, 0.1f, {0.35f, 0.45f, 0.3f, 1}},
    {"Hornet", 1500, 14, 15, 0.35f, 0.08f, {0.85f, 0.65f, 0.1f, 1}},
    {"Viper", 3500, 24, 25, 0.4f, 0.03f, {0.2f, 0.55f, 0.25f, 1}},
    {"Thunder", 6000, 32, 35, 0.3f, 0.06f, {0.25f, 0.35f, 0.7f, 1}},
    {"Cyclone", 9000, 28, 30, 0.15f, 0.09f, {0.75f, 0.2f, 0.15f, 1}},
    {"Dragon", 14000, 45, 50, 0.18f, 0.04f, {0.55f, 0.2f, 0.6f, 1}},
};

const std::vector<RocketStats> kRockets = {
    {"Wasp", 0, 30, 40, false, 0},        {"Arrow", 2000, 45, 55, false, 0},
    {"Seeker", 4500, 35, 60, true, 0.6f}, {"Hammer", 7000, 32, 100, false, 0},
    {"Hawk", 10000, 50, 110, true, 0.3f}, {"Comet", 15000, 65, 140, false, 0},
};

// The pod colours, and the three of them rocket index 0 wears (the others are StartGameGun's).
const Color kPodColours[Armory::kPodColourCount] = {
    {0.9f, 0.9f, 0.88f, 1},  {0.75f, 0.1f, 0.08f, 1}, {0.12f, 0.12f, 0.13f, 1},
    {0.33f, 0.4f, 0.22f, 1}, {0.95f, 0.75f, 0.1f, 1}, {0.15f, 0.3f, 0.75f, 1},
    {0.45f, 0.5f, 0.55f, 1}, {0.95f, 0.45f, 0.1f, 1},
};
constexpr int kOwnColours[3] = {3, 1, 0};

// The materials of this engine.
struct Cache {
    MaterialPtr metal;
    std::vector<MaterialPtr> accents, pods;
};
Cache cache;
const engine::SharedState shared([] { cache = {}; });

const Cache& Materials() {
    if (!cache.metal) {
        cache.metal = SetPieces::Paint("Gun metal", {0.2f, 0.21f, 0.23f, 1}, 0.7f);
        for (const GunStats& g : kGuns)
            cache.accents.push_back(SetPieces::Paint(g.name + " paint", g.accent, 0.5f));
        for (int k = 0; k < Armory::kPodColourCount; ++k)
            cache.pods.push_back(
                SetPieces::Paint("Pod colour " + std::to_string(k), kPodColours[k], 0.45f));
    }
    return cache;
}

Ref<SceneObject> Show(std::string name, engine::Transform* parent,
                      const std::shared_ptr<engine::Mesh>& mesh, std::vector<MaterialPtr> m) {
    Ref<SceneObject> o = engine::CreateObject(std::move(name), parent);
    o->AddComponent<engine::MeshFilter>()->sharedMesh = mesh;
    o->AddComponent<engine::MeshRenderer>()->sharedMaterials = std::move(m);
    return o;
}

template <class T, class F>
auto Each(const std::vector<T>& list, F f) {
    std::vector<decltype(f(list.front()))> out;
    for (const T& t : list)
        out.push_back(f(t));
    return out;
}

template <class T, class F>
float Best(const std::vector<T>& list, F f) {
    float best = 0;
    for (const T& t : list)
        best = std::max(best, f(t));
    return best;
}

float RateOfFire(const GunStats& g) {
    return 1 / g.shootDelay;
}

}  // namespace

const std::vector<GunStats>& Armory::Guns() {
    return kGuns;
}
const std::vector<RocketStats>& Armory::Rockets() {
    return kRockets;
}

std::vector<float> Armory::SpeedG() {
    const float best = Best(kGuns, RateOfFire);
    return Each(kGuns, [&](const GunStats& g) { return RateOfFire(g) / best; });
}
std::vector<float> Armory::DamageG() {
    const float best = Best(kGuns, [](const GunStats& g) { return float(g.damage); });
    return Each(kGuns, [&](const GunStats& g) { return float(g.damage) / best; });
}
std::vector<std::string> Armory::NameG() {
    return Each(kGuns, [](const GunStats& g) { return g.name; });
}
std::vector<int> Armory::PriceG() {
    return Each(kGuns, [](const GunStats& g) { return g.price; });
}
std::vector<float> Armory::Speed() {
    const float best = Best(kRockets, [](const RocketStats& r) { return r.speed; });
    return Each(kRockets, [&](const RocketStats& r) { return r.speed / best; });
}
std::vector<float> Armory::Damage() {
    const float best = Best(kRockets, [](const RocketStats& r) { return float(r.damage); });
    return Each(kRockets, [&](const RocketStats& r) { return float(r.damage) / best; });
}
std::vector<float> Armory::Aim() {
    return Each(kRockets, [](const RocketStats& r) {
        return r.homing ? std::clamp(1 - r.timeOn / kHomingLife, 0.0f, 1.0f) : 0.0f;
    });
}
std::vector<std::string> Armory::Name() {
    return Each(kRockets, [](const RocketStats& r) { return r.name; });
}
std::vector<int> Armory::PriceR() {
    return Each(kRockets, [](const RocketStats& r) { return r.price; });
}

Ref<SceneObject> Armory::BuildGunModel(int gun, engine::Transform* parent) {
    const GunStats& stats = kGuns.at(gun);
    return Show("Gun " + stats.name, parent, WeaponMeshes::Gun(gun),
                {Materials().metal, Materials().accents.at(gun)});
}

Ref<SceneObject> Armory::BuildGunTemplate(int gun) {
    const GunStats& stats = kGuns.at(gun);
    Ref<SceneObject> root = engine::CreateTemplate("Gun " + stats.name);
    BuildGunModel(gun, &root->transform())->name = "Model";
    Ref<SceneObject> muzzle = engine::CreateObject("Muzzle", &root->transform());
    muzzle->transform().SetLocalPosition(WeaponMeshes::GunMuzzle(gun));

    auto tracer =
        engine::CreateTemplate("Tracer " + stats.name)->AddComponent<engine::TrailRenderer>();
    tracer->time = 0.08f;
    tracer->minVertexDistance = 0.05f;
    tracer->startWidth = 0.06f;
    tracer->endWidth = 0.01f;
    tracer->startColor = {1, 0.95f, 0.7f, 1};
    tracer->endColor = {stats.accent.r, stats.accent.g, stats.accent.b, 0};

    auto sound = root->AddComponent<engine::AudioSource>();
    sound->playOnAwake = false;
    auto g = root->AddComponent<Gun>();
    g->BulletSpawnPoint = muzzle->transform();
    g->BulletTrail = tracer;
    g->Mask = GunLayers::kPlayerShots;
    g->ShootDelay = stats.shootDelay;
    g->BulletSpreadVariance = engine::Vector3(stats.spread);
    g->damage = stats.damage;
    g->damagePoint = stats.damagePoint;
    g->soundShot = WeaponSounds::Shared().shot;
    g->audioSource = sound;
    auto tilt = root->AddComponent<GunRotate>();
    tilt->step = 5;
    tilt->maxRot = 20;
    tilt->minRot = 350;
    return root;
}

const std::vector<MaterialPtr>& Armory::PodColours() {
    return Materials().pods;
}

std::vector<MaterialPtr> Armory::KindMaterials(int kind) {
    if (kind < 0 || kind >= kRocketCount) throw std::out_of_range("no rocket kind");
    if (kind > 0) return StartGameGun::PodMaterials(kind + 1, PodColours());
    std::vector<MaterialPtr> own;
    for (int colour : kOwnColours)
        own.push_back(PodColours().at(colour));
    return own;
}

Ref<SceneObject> Armory::BuildRocketModel(int kind, engine::Transform* parent) {
    return Show("Rocket " + kRockets.at(kind).name, parent, WeaponMeshes::Rocket(kind),
                KindMaterials(kind));
}

Ref<SceneObject> Armory::BuildPod(int kind, engine::Transform* parent) {
    return Show("Pod", parent, WeaponMeshes::Pod(), KindMaterials(kind));
}

Ref<SceneObject> Armory::BuildRocketTemplate(int kind, const Ref<SceneObject>& explosion) {
    const RocketStats& stats = kRockets.at(kind);
    Ref<SceneObject> root = engine::CreateTemplate("Rocket " + stats.name);
    root->tag = "Rocket";
    BuildRocketModel(kind, &root->transform())->name = "Model";
    auto smoke =
        engine::CreateObject("Smoke", &root->transform())->AddComponent<engine::TrailRenderer>();
    smoke->transform().SetLocalPosition({0, 0, -WeaponMeshes::kRocketLength / 2});
    smoke->time = 0.7f;
    smoke->startWidth = 0.12f;
    smoke->endWidth = 0.5f;
    smoke->startColor = {0.85f, 0.85f, 0.85f, 0.8f};
    smoke->endColor = {0.6f, 0.6f, 0.6f, 0};

    auto trigger = root->AddComponent<engine::SphereCollider>();
    trigger->isTrigger = true;
    trigger->radius = 0.15f;
    auto body = root->AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    auto flight = root->AddComponent<BulletPlayer>();
    flight->rg = body;
    flight->Explosion = explosion;
    flight->speed = stats.speed;
    flight->damage = stats.damage;
    flight->lifeTime = stats.homing ? 0 : kRocketLife;
    if (stats.homing) {
        auto steer = root->AddComponent<AimRocketControl>();
        steer->rg = body;
        steer->speed1 = stats.speed * 0.6f;
        steer->speed2 = stats.speed;
        steer->timeOn = stats.timeOn;
        steer->timeDead = kHomingLife;
        steer->angleChange = -1;
        steer->Explosion = explosion;
    }
    return root;
}

std::vector<Ref<SceneObject>> Armory::BuildRocketTemplates(const Ref<SceneObject>& explosion) {
    std::vector<Ref<SceneObject>> rockets;
    for (int k = 0; k < kRocketCount; ++k)
        rockets.push_back(BuildRocketTemplate(k, explosion));
    return rockets;
}

}  // namespace content
