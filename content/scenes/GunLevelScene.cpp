#include "content/scenes/GunLevelScene.h"

#include <string>

#include "content/gunmode/Arenas.h"
#include "content/gunmode/ArmedCars.h"
#include "content/gunmode/Armory.h"
#include "content/gunmode/Blast.h"
#include "content/gunmode/GunLevelUi.h"
#include "content/gunmode/Robots.h"
#include "content/props/ChaseCamera.h"
#include "content/sounds/WeaponSounds.h"
#include "gunmode/InitStaticVar.h"
#include "gunmode/Level.h"
#include "gunmode/StartGameGun.h"
#include "gunmode/StaticVarGun.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Objects.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Light.h"

namespace content {

namespace {

using engine::Ref;
using engine::SceneObject;

void BuildView() {
    const auto sun = engine::CreateObject("Sun")->AddComponent<engine::Light>();
    sun->type = engine::LightType::Directional;
    sun->color = {1, 0.95f, 0.86f, 1};
    sun->intensity = 1;
    sun->transform().SetEulerAngles({50, -30, 0});
    const Ref<SceneObject> camera = engine::CreateObject("Main Camera");
    camera->tag = "MainCamera";
    const auto view = camera->AddComponent<engine::Camera>();
    view->fieldOfView = 60;
    view->farClipPlane = 400;
    camera->AddComponent<ChaseCamera>();
}

// The scene's sounds and labels, the panels and the arena's spawn points, for the fight.
void Publish(InitStaticVar& publish, const GunLevelUi& ui, int arena) {
    SceneObject& sounds = publish.sceneObject();
    publish.audioSourceExplosionRocket = sounds.AddComponent<engine::AudioSource>();
    publish.audioClipExplosionRocket = WeaponSounds::Shared().explosion;
    publish.audioLaser = sounds.AddComponent<engine::AudioSource>();
    publish.audioLaser->clip = WeaponSounds::Shared().laser;
    publish.textDamage = ui.damage;
    publish.textKillRobot = ui.killNotice;
    publish.textCounterKill = ui.kills;
    publish.hpText = ui.hp;
    publish.win = ui.win;
    publish.lose = ui.lose;
    engine::Transform& points = engine::CreateObject("Spawn points")->transform();
    const auto& spawns = Arenas::SpawnPoints(arena);
    for (size_t k = 0; k < spawns.size(); ++k) {
        const Ref<SceneObject> point =
            engine::CreateObject("Spawn " + std::to_string(k + 1), &points);
        point->transform().SetPosition(spawns[k]);
        publish.posSpawn.push_back(point->transform());
    }
}

// The templates the set-up builds from: every armed car with its gun mount, the guns, the
// rocket kinds, the pods' colours and the arenas with their robots.
void Arm(StartGameGun& setUp, int arena) {
    const Ref<SceneObject> blast = Blast::Template(Blast::Size::Large);
    for (int k = 0; k < ArmedCars::kCarCount; ++k) {
        setUp.auto_.push_back(ArmedCars::BuildTemplate(k, blast).car.root);
        setUp.posGunAuto.push_back(ArmedCars::GunMount(k));
    }
    for (int g = 0; g < Armory::kGunCount; ++g)
        setUp.guns.push_back(Armory::BuildGunTemplate(g));
    setUp.rockets = Armory::BuildRocketTemplates(blast);
    setUp.matsRocket = Armory::PodColours();
    const std::vector<Ref<SceneObject>> robots = Robots::Templates();
    for (int k = 0; k < Arenas::kCount; ++k)
        setUp.levels.push_back(Arenas::Template(k, robots));
    setUp.pos = Arenas::CarStart(arena);
}

}  // namespace

void BuildGunLevelScene(engine::Scene&) {
    const int arena = StaticVarGun::selectLvl;
    BuildView();
    const GunLevelUi ui =
        BuildGunLevelUi(arena, Arenas::kCount, Level::Rewards().at(static_cast<size_t>(arena)));
    const Ref<SceneObject> setUp = engine::CreateObject("Set-up");
    // The scene's references are published before the arena's level starts.
    Publish(*setUp->AddComponent<InitStaticVar>(), ui, arena);
    const Ref<StartGameGun> start = setUp->AddComponent<StartGameGun>();
    start->GameControler = ui.drive;
    Arm(*start, arena);
}

}  // namespace content
