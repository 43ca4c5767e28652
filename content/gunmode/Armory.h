#pragma once
// The gun mode's weapons: the catalogue of six guns and six rocket kinds (names, prices,
// stats and the garage's stat bars), their display models, the gun and rocket templates the
// gun level mounts and fires, and the rocket pods' colours. Meshes are made once per process
// (WeaponMeshes); materials once per engine, so a scene load reuses them.
//
// A scene builder uses it like this:
//
//   for (int g = 0; g < content::Armory::kGunCount; ++g)
//       setUp->guns.push_back(content::Armory::BuildGunTemplate(g));
//   setUp->rockets = content::Armory::BuildRocketTemplates(blast);
//   setUp->matsRocket = content::Armory::PodColours();
//   panel->SpeedG = content::Armory::SpeedG();   // and DamageG, NameG, PriceG, Speed ...
//   panel->Guns.push_back(content::Armory::BuildGunModel(g, &stand->transform()));
//
// Indices: gun 0..5; rocket index 0..5 (the profile's rocket kind k is rocket index k - 1).
#include <memory>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/graphics/Material.h"
#include "platform/math/Color.h"

namespace content {

struct GunStats {
    std::string name;
    int price = 0;
    int damage = 0;        // health a hit takes from a robot
    int damagePoint = 0;   // what a hit adds to the damage counter
    float shootDelay = 0;  // seconds between shots
    float spread = 0;      // largest spread on each axis
    engine::Color accent;  // its coloured parts and its tracer
};

struct RocketStats {
    std::string name;
    int price = 0;
    float speed = 0;  // flight speed; a homing kind's speed while it homes
    int damage = 0;
    bool homing = false;
    float timeOn = 0;  // a homing kind: seconds of climb before it homes
};

class Armory {
public:
    static constexpr int kGunCount = 6;
    static constexpr int kRocketCount = 6;
    static constexpr int kPodColourCount = 8;
    // Seconds a homing rocket flies before it blows up by itself; a straight one that meets
    // nothing is gone after kRocketLife.
    static constexpr float kHomingLife = 4, kRocketLife = 8;
    static constexpr float kLauncherDelay = 3;  // seconds between rockets from one pod

    // The catalogue, by index. Gun 0 and rocket index 0 cost nothing: a new profile owns them.
    // Prices rise with strength (a gun's damage per second, a rocket's damage).
    static const std::vector<GunStats>& Guns();
    static const std::vector<RocketStats>& Rockets();

    // The weapon panel's lists, by index (SelectGun's SpeedG, DamageG, NameG, priceG and
    // Speed, Damage, Aim, Name, priceR). Bars lie in 0..1 and come from the stats: a gun's
    // rate of fire and damage against the catalogue's best, a rocket's speed and damage
    // likewise, its aim the share of its flight spent homing (0 for a straight kind).
    static std::vector<float> SpeedG();
    static std::vector<float> DamageG();
    static std::vector<std::string> NameG();
    static std::vector<int> PriceG();
    static std::vector<float> Speed();
    static std::vector<float> Damage();
    static std::vector<float> Aim();
    static std::vector<std::string> Name();
    static std::vector<int> PriceR();

    // Gun `gun`'s display model under parent (null: at the scene's root), active, standing on
    // its origin with its barrels along +z: an object "Gun <name>" with MeshFilter and
    // MeshRenderer (metal, the gun's colour). Throws std::out_of_range for another index.
    static engine::Ref<engine::SceneObject> BuildGunModel(int gun, engine::Transform* parent);
    // The gun template the gun level mounts: a root "Gun <name>" (placed at the car's gun
    // mount) with Gun (its stats, Mask GunLayers::kPlayerShots, shot sound, its tracer
    // template), GunRotate (5 degrees a notch, 10 down to 20 up) and an AudioSource; children
    // [0] the model and [1] "Muzzle", the Gun's BulletSpawnPoint.
    static engine::Ref<engine::SceneObject> BuildGunTemplate(int gun);

    // Rocket index `kind`'s display model under parent, active, its middle on the origin and
    // its nose along +z, in the kind's colours (KindMaterials).
    static engine::Ref<engine::SceneObject> BuildRocketModel(int kind, engine::Transform* parent);
    // The rocket template of index `kind`: a root "Rocket <name>" tagged "Rocket" with a
    // trigger SphereCollider, a Rigidbody without gravity and BulletPlayer (its speed and
    // damage, `explosion` where it ends); a homing kind also steers with AimRocketControl.
    // Children [0] the model, [1] "Smoke", a TrailRenderer at its tail.
    static engine::Ref<engine::SceneObject> BuildRocketTemplate(
        int kind, const engine::Ref<engine::SceneObject>& explosion);
    // Every kind's template, by rocket index (StartGameGun::rockets).
    static std::vector<engine::Ref<engine::SceneObject>> BuildRocketTemplates(
        const engine::Ref<engine::SceneObject>& explosion);

    // The eight pod colours (StartGameGun::matsRocket), this engine's.
    static const std::vector<std::shared_ptr<engine::Material>>& PodColours();
    // The three materials (body, nose, band and fins) a pod and a rocket of index `kind`
    // wear: index 0 Armory's own choice, which the car templates carry; the others what
    // StartGameGun paints for kind index + 1.
    static std::vector<std::shared_ptr<engine::Material>> KindMaterials(int kind);
    // A rocket pod under parent, active, in index `kind`'s colours: "Pod" with MeshFilter
    // (WeaponMeshes::Pod) and MeshRenderer, standing on its origin along +z.
    static engine::Ref<engine::SceneObject> BuildPod(int kind, engine::Transform* parent);
};

}  // namespace content
