#pragma once
// A gun level's scene as its set-up leaves it: the profile, the published labels, panels
// and sounds, the player's car (tagged "Player", with its health) at the origin, and robot
// templates to fill waves with. Robots stand on kRobotLayer.
#include <memory>
#include <string>
#include <vector>

#include "gunmode/Level.h"
#include "gunmode/PlayerCar.h"
#include "gunmode/Robot.h"
#include "gunmode/StaticVarGun.h"
#include "gunmode/WeaponEnemy.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Objects.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Text.h"
#include "tests/profile/ProfileTestWorld.h"

class GunArena : public ProfileTestWorld {
public:
    static constexpr int kRobotLayer = 8;
    static constexpr uint32_t kRobotMask = 1u << kRobotLayer;

    engine::Ref<SaveManager> profile = CreateProfile();
    engine::Ref<engine::Text> counter = Label("Counter"), damageLabel = Label("Damage"),
                              killNotice = Label("Kill"), hpText = Label("Hp");
    engine::Ref<engine::SceneObject> panelWin = Hidden("Win"), panelLose = Hidden("Lose");
    engine::Ref<engine::AudioSource> blast = Sound("Blast"), laserSound = Sound("Laser");
    engine::Ref<engine::SceneObject> car = world.Create("Car");
    engine::Ref<PlayerCar> health;
    engine::Ref<engine::SceneObject> press = world.Create("Press", car);

    GunArena() {
        car->tag = "Player";
        car->AddComponent<engine::BoxCollider>()->size = engine::Vector3{2, 1, 4};
        press->SetActive(false);
        health = car->AddComponent<PlayerCar>();
        health->press = press;
        damageLabel->sceneObject().SetActive(false);
        killNotice->sceneObject().SetActive(false);
        StaticVarGun::textCounterKill = counter;
        StaticVarGun::textDamage = damageLabel;
        StaticVarGun::textKillRobot = killNotice;
        StaticVarGun::hpText = hpText;
        StaticVarGun::PanelWin = panelWin;
        StaticVarGun::PanelLose = panelLose;
        StaticVarGun::audioSourceExplosionRocket = blast;
        StaticVarGun::audioClipExplosionRocket = Clip("Boom");
        StaticVarGun::audioLaserSound = laserSound;
        StaticVarGun::player = car->transform();
        StaticVarGun::PlayerScript = health;
        WeaponEnemy::target = car->transform();
        profile->money = 0;
        world.Advance(1);  // the level comes some time into the run
    }

    static std::shared_ptr<engine::AudioClip> Clip(std::string name) {
        return std::make_shared<engine::AudioClip>(std::move(name), 1.0f);
    }

    // A robot template: health, a box on the robot layer, an animator with "dead" and
    // "idle".
    engine::Ref<engine::SceneObject> RobotTemplate(std::string name, int hp = 10) {
        auto robot = engine::CreateTemplate(std::move(name));
        robot->tag = "Robot";
        robot->layer = kRobotLayer;
        robot->AddComponent<engine::BoxCollider>();
        auto anim = robot->AddComponent<engine::Animator>();
        anim->DeclareBool("dead");
        anim->DeclareBool("idle");
        auto r = robot->AddComponent<Robot>();
        r->hp = hp;
        r->anim = anim;
        r->timeDestoroy = 3;
        return robot;
    }

    // A robot standing in the scene (outside any level's count).
    engine::Ref<Robot> RobotAt(const engine::Vector3& at, int hp = 1000) {
        return engine::Instantiate(RobotTemplate("Robot", hp)->GetComponent<Robot>(), at,
                                   engine::kIdentityRotation);
    }

    // A level with its wave list started as the set-up starts one, run for a frame; the
    // level before it goes with its robots, as when the level scene is loaded again.
    engine::Ref<Level> StartLevel(std::vector<glm::ivec2> waves,
                                  std::vector<engine::Ref<engine::SceneObject>> robots) {
        if (level_) {
            engine::Destroy(engine::Ref<engine::SceneObject>(level_->sceneObject()));
            for (auto& r : engine::SceneObject::FindAllWithTag("Robot"))
                engine::Destroy(r);
            world.Frame();
        }
        auto level = world.Create("Level")->AddComponent<Level>();
        level_ = level;
        level->lvl = std::move(waves);
        level->Robots = std::move(robots);
        world.Frame();
        return level;
    }

    static std::vector<engine::Ref<Robot>> Alive() {
        std::vector<engine::Ref<Robot>> alive;
        for (auto& o : engine::SceneObject::FindAllWithTag("Robot"))
            if (auto r = o->GetComponent<Robot>(); r && !r->dead) alive.push_back(r);
        return alive;
    }
    static void KillAll() {
        for (auto& r : Alive())
            r->damage(r->hp);
    }

private:
    engine::Ref<Level> level_;

    engine::Ref<engine::Text> Label(std::string name) {
        return world.Create(std::move(name))->AddComponent<engine::Text>();
    }
    engine::Ref<engine::SceneObject> Hidden(std::string name) {
        auto o = world.Create(std::move(name));
        o->SetActive(false);
        return o;
    }
    engine::Ref<engine::AudioSource> Sound(std::string name) {
        auto s = world.Create(std::move(name))->AddComponent<engine::AudioSource>();
        s->playOnAwake = false;
        s->clip = Clip(s->sceneObject().name);
        return s;
    }
};
