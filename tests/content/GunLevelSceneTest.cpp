// The gun level as the game builds it for the car the gun garage sends: the car with the
// gun and the rocket kind fitted to it at the arena's start, the fight's HUD and spawn
// points published, the on-screen fire buttons, each arena fought to its own win and
// reward, and the end panels' ways on: the next arena, the same one again, the gun garage.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "content/gunmode/Arenas.h"
#include "content/gunmode/Armory.h"
#include "gunmode/Gun.h"
#include "gunmode/GunControl.h"
#include "gunmode/GunRocket.h"
#include "gunmode/Level.h"
#include "gunmode/MatRocket.h"
#include "gunmode/PlayerCar.h"
#include "gunmode/Robot.h"
#include "gunmode/StartGameGun.h"
#include "gunmode/StaticVarGun.h"
#include "gunmode/WeaponEnemy.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Objects.h"
#include "platform/core/Time.h"
#include "platform/graphics/Renderer.h"
#include "platform/ui/Text.h"
#include "profile/BAS_StaticVar.h"
#include "tests/content/SceneTestGame.h"

using content::Arenas;
using content::BuildIndex;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

namespace {

struct GunLevelSceneTest : ::testing::Test, SceneTestGame {
    // Arena `arena` played with car `car`, fitted with gun `gun` and rocket kind `kind`
    // (0: none), the profile loaded by the garage as the game loads it.
    void Play(int arena, int car = 0, int gun = 0, int kind = 0) {
        if (!SaveManager::instance) Open(BuildIndex::Garage);
        SaveManager& p = profile();
        p.openCars.at(size_t(car)) = true;
        p.OpenGun.at(size_t(gun)) = true;
        p.Gun.at(size_t(car)) = gun;
        p.RocketsTypeAuto.at(size_t(car)) = kind;
        BAS_StaticVar::selectCar = car;
        StaticVarGun::selectLvl = arena;
        Open(BuildIndex::GunLevel);
        world.Frame();
    }

    static StartGameGun& Start() { return *At("Set-up")->GetComponent<StartGameGun>(); }
    static bool Shown(std::string_view path) { return At(path)->activeInHierarchy(); }
    static bool Exists(const std::string& path) { return bool(engine::ScenePath::Find(path)); }
    static std::string Text(std::string_view path) {
        return At(path)->GetComponent<engine::Text>()->text;
    }
    int Count(const std::string& name) {
        const auto& objects = world.engine().objects();
        return int(std::count_if(objects.begin(), objects.end(), [&](const auto& o) {
            return !o->isTemplate() && o->name == name;
        }));
    }

    // The arena the set-up created.
    static Ref<SceneObject> Arena(int arena) {
        return At(Start().levels.at(size_t(arena))->name + "(Clone)");
    }

    static std::vector<Ref<Robot>> Alive() {
        std::vector<Ref<Robot>> alive;
        for (auto& o : engine::SceneObject::FindAllWithTag("Robot"))
            if (auto r = o->GetComponent<Robot>(); r && !r->dead) alive.push_back(r);
        return alive;
    }

    // Every wave killed as it comes, until the level calls the win.
    void KillEveryWave() {
        for (int guard = 0; guard < 30 && !StaticVarGun::win; ++guard) {
            world.Advance(0.5);
            for (auto& r : Alive())
                r->damage(r->hp);
        }
        ASSERT_TRUE(StaticVarGun::win);
    }
};

// Two fittings: the starter car with its starter gun and no rockets, and a dearer car with a
// dearer gun and a rocket kind whose template and pod colours differ from the car's own.
TEST_F(GunLevelSceneTest, TheCarComesWithItsFittedWeaponsAtTheArenasStartAndTheHudIsPublished) {
    struct Case {
        int arena, car, gun, kind;
    };
    for (const Case c : {Case{0, 0, 0, 0}, Case{2, 3, 4, 5}}) {
        SCOPED_TRACE(testing::Message() << "arena " << c.arena << " car " << c.car);
        Play(c.arena, c.car, c.gun, c.kind);
        const StartGameGun& s = Start();
        EXPECT_EQ(s.iCar, c.car);
        EXPECT_EQ(s.iGun, c.gun);
        ASSERT_TRUE(s.autoIns);
        engine::Transform& car = s.autoIns->transform();
        const Vector3 start = Arenas::CarStart(c.arena);
        EXPECT_NEAR(car.position().x, start.x, 0.3f);
        EXPECT_NEAR(car.position().z, start.z, 0.3f);
        EXPECT_EQ(StaticVarGun::player.get(), &car);
        EXPECT_EQ(WeaponEnemy::target.get(), &car);
        EXPECT_EQ(StaticVarGun::PlayerScript, s.autoIns->GetComponent<PlayerCar>());

        // The gun fitted, mounted on the car and fired by its controls.
        const auto control = s.autoIns->GetComponent<GunControl>();
        ASSERT_TRUE(s.gunIns);
        EXPECT_EQ(s.gunIns->transform().parent(), &car);
        EXPECT_EQ(s.gunIns->name, s.guns.at(size_t(c.gun))->name + "(Clone)");
        EXPECT_EQ(control->gun, s.gunIns->GetComponent<Gun>());
        EXPECT_EQ(control->gun->damage, content::Armory::Guns().at(size_t(c.gun)).damage);

        // The rocket kind: its template fired and its colours on the pods.
        EXPECT_EQ(control->rockets, c.kind != 0);
        EXPECT_EQ(control->gunRocket->sceneObject().activeSelf(), c.kind != 0);
        if (c.kind > 1) {
            EXPECT_EQ(control->gunRocket->Rocket, s.rockets.at(size_t(c.kind - 1)));
            const auto pods = StartGameGun::PodMaterials(c.kind, s.matsRocket);
            const auto& m = *s.autoIns->GetComponent<MatRocket>();
            EXPECT_EQ(m.matMesh1->sharedMaterials, pods);
            EXPECT_EQ(m.matMesh2->sharedMaterials, pods);
        }

        // The arena chosen, with its own waves.
        const Ref<SceneObject> arena = Arena(c.arena);
        ASSERT_TRUE(arena);
        EXPECT_EQ(arena->GetComponent<Level>()->lvl, Arenas::Waves(c.arena));
        EXPECT_EQ(StaticVarGun::lvl, arena->GetComponent<Level>());

        // The HUD and the panels the fight writes to and shows.
        EXPECT_TRUE(Shown("Canvas/Drive"));
        EXPECT_EQ(Text("Canvas/Drive/Health"), "100%");
        EXPECT_EQ(Text("Canvas/Drive/Kills"), "0/" + std::to_string(Arenas::Waves(c.arena).size()));
        EXPECT_EQ(StaticVarGun::hpText, At("Canvas/Drive/Health")->GetComponent<engine::Text>());
        EXPECT_EQ(StaticVarGun::textCounterKill,
                  At("Canvas/Drive/Kills")->GetComponent<engine::Text>());
        EXPECT_EQ(StaticVarGun::textDamage,
                  At("Canvas/Drive/Damage")->GetComponent<engine::Text>());
        EXPECT_EQ(StaticVarGun::textKillRobot,
                  At("Canvas/Drive/KillNotice")->GetComponent<engine::Text>());
        EXPECT_FALSE(Shown("Canvas/Drive/Damage"));
        EXPECT_FALSE(Shown("Canvas/Drive/KillNotice"));
        EXPECT_EQ(StaticVarGun::PanelWin, At("Canvas/Win"));
        EXPECT_EQ(StaticVarGun::PanelLose, At("Canvas/Lose"));
        EXPECT_FALSE(Shown("Canvas/Win"));
        EXPECT_FALSE(Shown("Canvas/Lose"));

        // The spawn points, in any order (each wave puts the one nearest the car first).
        auto published = StaticVarGun::posSpawn;
        auto expected = Arenas::SpawnPoints(c.arena);
        const auto before = [](const Vector3& a, const Vector3& b) {
            return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
        };
        std::sort(published.begin(), published.end(), before);
        std::sort(expected.begin(), expected.end(), before);
        EXPECT_EQ(published, expected);
        EXPECT_EQ(At("Spawn points")->transform().childCount(), int(expected.size()));
    }
    // The drive UI's Garage leaves for the gun garage.
    Click("Canvas/Drive/Garage");
    world.Frame();
    EXPECT_EQ(scene(), BuildIndex::GunGarage);
}

// The on-screen buttons fire as the mouse button and the keys do: the gun always, the
// rockets only from a car that has them.
TEST_F(GunLevelSceneTest, TheFireButtonsFireTheGunAndTheRocketsFitted) {
    for (int kind : {0, 3}) {
        SCOPED_TRACE(kind);
        Play(0, 0, 0, kind);
        world.Advance(1);  // past the weapons' delays
        const StartGameGun& s = Start();
        const auto control = s.autoIns->GetComponent<GunControl>();
        const std::string rocket = control->gunRocket->Rocket->name + "(Clone)";
        EXPECT_EQ(Count(rocket), 0);

        // A robot across the gun's line, a few metres ahead: the shot hits it.
        Gun& gun = *control->gun;
        engine::Transform& muzzle = *gun.BulletSpawnPoint;
        const Ref<Robot> target =
            engine::Instantiate(StaticVarGun::lvl->Robots.at(0)->GetComponent<Robot>(),
                                muzzle.position() + muzzle.forward() * 4.0f - Vector3{0, 1, 0},
                                engine::kIdentityRotation);
        world.Frame();
        const float hp = float(target->hp);
        Click("Canvas/Drive/Fire");
        EXPECT_LT(float(target->hp), hp);
        EXPECT_TRUE(Shown("Canvas/Drive/Damage"));

        Click("Canvas/Drive/RocketE");
        EXPECT_EQ(Count(rocket), kind ? 1 : 0);
        Click("Canvas/Drive/RocketQ");
        EXPECT_EQ(Count(rocket), kind ? 2 : 0);
    }
}

// Each arena from the first: fought to the win, it pays its own reward and its win panel
// goes on to the next arena (the last has none); Restart plays the same arena again and
// the gun garage is reached running and with its sound.
TEST_F(GunLevelSceneTest, EveryArenaPaysItsOwnRewardAndItsWinPanelGoesOn) {
    Play(0);
    bool restarted = false;
    for (int k = 0; k < Arenas::kCount; ++k) {
        SCOPED_TRACE(k);
        ASSERT_EQ(scene(), BuildIndex::GunLevel);
        EXPECT_EQ(StaticVarGun::selectLvl, k);
        EXPECT_TRUE(Arena(k));
        EXPECT_FALSE(Exists(Start().levels.at(size_t(k == 0 ? 1 : 0))->name + "(Clone)"));
        EXPECT_EQ(Text("Canvas/Drive/Kills"), "0/" + std::to_string(Arenas::Waves(k).size()));
        EXPECT_FLOAT_EQ(engine::Time::timeScale, 1);
        StaticVarGun::PlayerScript->hp = 1e6f;  // the car lives through the fight
        const int money = profile().money;
        KillEveryWave();
        world.Advance(3.1);
        const int reward = Level::Rewards().at(size_t(k));
        EXPECT_EQ(profile().money, money + reward);
        EXPECT_TRUE(Shown("Canvas/Win"));
        EXPECT_FALSE(Shown("Canvas/Lose"));
        EXPECT_EQ(engine::Time::timeScale, 0);  // the game stands still behind the panel
        EXPECT_NE(Text("Canvas/Win/Reward").find(std::to_string(reward)), std::string::npos);
        EXPECT_EQ(Exists("Canvas/Win/Next"), k + 1 < Arenas::kCount);
        if (k == 0 && !restarted) {
            restarted = true;
            Click("Canvas/Win/Restart");
            world.Frame();
            world.Frame();
            --k;
            continue;
        }
        if (k + 1 < Arenas::kCount) {
            Click("Canvas/Win/Next");
            world.Frame();
            world.Frame();
        }
    }
    engine::AudioListener::SetVolume(0.5f);
    Click("Canvas/Win/Garage");
    world.Frame();
    EXPECT_EQ(scene(), BuildIndex::GunGarage);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1);
}

// A destroyed car: the lose panel 3 s later with the game still and muted, no reward; a
// restart brings the arena back with its sound, and the gun garage is reached running.
TEST_F(GunLevelSceneTest, ALostFightShowsTheLosePanelAndARestartHasTheSoundBack) {
    Play(1);
    const int money = profile().money;
    PlayerCar& car = *StaticVarGun::PlayerScript;
    car.SetDamage(car.hp);
    EXPECT_EQ(Text("Canvas/Drive/Health"), "0%");
    world.Advance(3.1);
    EXPECT_TRUE(Shown("Canvas/Lose"));
    EXPECT_FALSE(Shown("Canvas/Win"));
    EXPECT_FALSE(Exists("Canvas/Lose/Next"));
    EXPECT_EQ(engine::Time::timeScale, 0);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0);
    EXPECT_EQ(profile().money, money);

    Click("Canvas/Lose/Restart");
    world.Frame();
    world.Frame();
    ASSERT_EQ(scene(), BuildIndex::GunLevel);
    EXPECT_EQ(StaticVarGun::selectLvl, 1);
    EXPECT_TRUE(Arena(1));
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1);
    EXPECT_FALSE(StaticVarGun::lose);
    EXPECT_EQ(Text("Canvas/Drive/Health"), "100%");
    EXPECT_FALSE(Shown("Canvas/Lose"));

    StaticVarGun::PlayerScript->SetDamage(StaticVarGun::PlayerScript->hp);
    world.Advance(3.1);
    ASSERT_TRUE(Shown("Canvas/Lose"));
    Click("Canvas/Lose/Garage");
    world.Frame();
    EXPECT_EQ(scene(), BuildIndex::GunGarage);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1);
}

}  // namespace
