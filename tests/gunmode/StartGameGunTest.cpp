#include "gunmode/StartGameGun.h"

#include "gunmode/Gun.h"
#include "gunmode/GunControl.h"
#include "gunmode/GunRocket.h"
#include "gunmode/InitStaticVar.h"
#include "gunmode/MatRocket.h"
#include "gunmode/PlayerCar.h"
#include "gunmode/SelectCarGun.h"
#include "gunmode/SelectLvlGun.h"
#include "gunmode/StaticVarGun.h"
#include "gunmode/WeaponEnemy.h"
#include "platform/core/Objects.h"
#include "platform/core/Scene.h"
#include "platform/core/ScenePath.h"
#include "platform/graphics/Renderer.h"
#include "profile/BAS_StaticVar.h"
#include "tests/profile/ProfileTestWorld.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;
using MaterialPtr = std::shared_ptr<engine::Material>;

constexpr int kGunLevel = 2, kCars = 3, kGuns = 3, kArenas = 3;

// The gun level scene (build index 2): three armed cars (inactive templates with their fire
// controls, an inactive launcher loaded with "Own rocket", health, and two pods wearing
// "Stock"), three guns, two rocket kinds' templates, three arenas, eight pod colours
// "Colour 0" .. "Colour 7", the level's labels, panels and two spawn points, one of them on a
// moved parent.
struct StartGameGunTest : ::testing::Test, ProfileTestWorld {
    Ref<SaveManager> profile;
    Ref<StartGameGun> setUp;
    Ref<InitStaticVar> init;
    Ref<SceneObject> controller, panelWin, panelLose;
    Ref<engine::Text> label;

    StartGameGunTest() {
        profile = CreateProfile();
        engine::SceneManager::Register(kGunLevel, "Gun level", [this](engine::Scene&) { Build(); });
    }

    void Build() {
        controller = engine::CreateObject("GameControler");
        controller->SetActive(false);
        setUp = engine::CreateObject("SetUp")->AddComponent<StartGameGun>();
        StartGameGun& s = *setUp;
        s.GameControler = controller;
        s.pos = {5, 1, -2};
        const auto stock = std::make_shared<engine::Material>("Stock");
        const Ref<SceneObject> ownRocket = engine::CreateTemplate("Own rocket");
        for (int c = 0; c < kCars; ++c) {
            auto car = engine::CreateTemplate("Armed car " + std::to_string(c));
            car->SetActive(false);
            auto fire = car->AddComponent<GunControl>();
            auto launcher = engine::CreateTemplate("Launcher", &car->transform());
            launcher->SetActive(false);
            fire->gunRocket = launcher->AddComponent<GunRocket>();
            fire->gunRocket->Rocket = ownRocket;
            car->AddComponent<PlayerCar>();
            car->transform().SetRotation(engine::Euler(0, 45, 0));
            auto pods = car->AddComponent<MatRocket>();
            pods->matMesh1 = engine::CreateTemplate("Pod 1", &car->transform())
                                 ->AddComponent<engine::MeshRenderer>();
            pods->matMesh2 = engine::CreateTemplate("Pod 2", &car->transform())
                                 ->AddComponent<engine::MeshRenderer>();
            pods->matMesh1->sharedMaterials = {stock, stock, stock};
            pods->matMesh2->sharedMaterials = {stock, stock, stock};
            s.auto_.push_back(car);
            s.posGunAuto.push_back({0, 1.5f, 0.1f * c});
        }
        for (int g = 0; g < kGuns; ++g) {
            s.guns.push_back(engine::CreateTemplate("Gun " + std::to_string(g)));
            s.guns.back()->AddComponent<Gun>();
        }
        for (int r = 0; r < 6; ++r)
            s.rockets.push_back(engine::CreateTemplate("Rocket " + std::to_string(r)));
        for (int a = 0; a < kArenas; ++a)
            s.levels.push_back(engine::CreateTemplate("Arena " + std::to_string(a)));
        for (int m = 0; m < 8; ++m)
            s.matsRocket.push_back(
                std::make_shared<engine::Material>("Colour " + std::to_string(m)));
        s.iGinn = 1;

        init = engine::CreateObject("Init")->AddComponent<InitStaticVar>();
        label = engine::CreateObject("Label")->AddComponent<engine::Text>();
        panelWin = engine::CreateObject("Win");
        panelLose = engine::CreateObject("Lose");
        init->textDamage = init->textKillRobot = init->textCounterKill = init->hpText = label;
        init->win = panelWin;
        init->lose = panelLose;
        auto spawnParent = engine::CreateObject("Spawns");
        spawnParent->transform().SetPosition({10, 0, 0});
        init->posSpawn.push_back(&engine::CreateObject("Spawn 0")->transform());
        init->posSpawn.push_back(
            &engine::CreateObject("Spawn 1", spawnParent->transform())->transform());
        init->posSpawn[0]->SetPosition({1, 0, 1});
        init->posSpawn[1]->SetLocalPosition({0, 0, 3});
    }

    // The gun level as the arena chooser starts it.
    void Play(int arena = 0) {
        auto chooser = world.Create("Arenas")->AddComponent<SelectLvlGun>();
        chooser->levelScene = kGunLevel;
        chooser->selectLvl(arena);
        world.Frame();  // the scene loads at the end of the frame
        world.Frame();  // and starts
    }

    Ref<SceneObject> Car() { return setUp->autoIns; }
    static std::vector<std::string> MaterialNames(const engine::MeshRenderer& r) {
        std::vector<std::string> names;
        for (const MaterialPtr& m : r.sharedMaterials)
            names.push_back(m->name);
        return names;
    }
};

TEST_F(StartGameGunTest, TheChosenCarIsBuiltAtItsPlaceAndGivenToTheFight) {
    struct Case {
        int chosen, built;
    };
    // The main garage's twelve cars reach beyond the gun level's three.
    for (const Case& c : {Case{2, 2}, Case{0, 0}, Case{7, 0}}) {
        SCOPED_TRACE(c.chosen);
        BAS_StaticVar::selectCar = c.chosen;
        Play();
        ASSERT_TRUE(Car());
        EXPECT_EQ(setUp->iCar, c.built);
        EXPECT_EQ(Car()->name, "Armed car " + std::to_string(c.built) + "(Clone)");
        EXPECT_TRUE(Car()->activeSelf());
        EXPECT_EQ(Car()->transform().position(), (Vector3{5, 1, -2}));
        EXPECT_NEAR(engine::Angle(Car()->transform().rotation(), engine::kIdentityRotation), 0,
                    0.01f);
        EXPECT_EQ(StaticVarGun::player.get(), &Car()->transform());
        EXPECT_EQ(StaticVarGun::PlayerScript.get(), Car()->GetComponent<PlayerCar>().get());
        EXPECT_EQ(WeaponEnemy::target.get(), &Car()->transform());
        EXPECT_TRUE(controller->activeSelf());
    }
}

// The gun the player bought and fitted in the gun garage is the one the car fights with.
TEST_F(StartGameGunTest, TheCarCarriesTheGunFittedToItInTheGarage) {
    struct Case {
        int car, fitted, mounted;
    };
    const Case cases[] = {
        {1, 2, 2},
        {1, 0, 0},
        {2, 1, 1},
        {0, 5, 1},  // a gun the level has no model of: the level's own choice
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.car) + " with gun " + std::to_string(c.fitted));
        BAS_StaticVar::selectCar = c.car;
        profile->Gun[c.car] = c.fitted;
        Play();
        EXPECT_EQ(setUp->iGun, c.mounted);
        ASSERT_TRUE(setUp->gunIns);
        EXPECT_EQ(setUp->gunIns->name, "Gun " + std::to_string(c.mounted) + "(Clone)");
        EXPECT_EQ(setUp->gunIns->transform().parent(), &Car()->transform());
        EXPECT_EQ(setUp->gunIns->transform().localPosition(), (Vector3{0, 1.5f, 0.1f * c.car}));
        // The car fires the gun it carries.
        EXPECT_EQ(Car()->GetComponent<GunControl>()->gun.get(),
                  setUp->gunIns->GetComponent<Gun>().get());
        EXPECT_EQ(std::get<double>(*engine::ReadProbe(setUp->sceneObject(), "StartGameGun.iGun")),
                  c.mounted);
    }
}

TEST_F(StartGameGunTest, ThePodsWearTheColoursOfTheFittedRocketKind) {
    using Names = std::vector<std::string>;
    struct Case {
        int kind;
        Names pods;
    };
    const Case cases[] = {
        {0, {"Stock", "Stock", "Stock"}},  // no rockets
        {1, {"Stock", "Stock", "Stock"}},  // the template's own rockets
        {2, {"Colour 0", "Colour 0", "Colour 2"}}, {3, {"Colour 2", "Colour 4", "Colour 3"}},
        {4, {"Colour 0", "Colour 0", "Colour 5"}}, {5, {"Colour 6", "Colour 6", "Colour 4"}},
        {6, {"Colour 4", "Colour 7", "Colour 1"}},
    };
    BAS_StaticVar::selectCar = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        profile->RocketsTypeAuto[1] = c.kind;
        Play();
        auto pods = Car()->GetComponent<MatRocket>();
        EXPECT_EQ(MaterialNames(*pods->matMesh1), c.pods);
        EXPECT_EQ(MaterialNames(*pods->matMesh2), c.pods);
        EXPECT_EQ(setUp->matRocket == nullptr, c.kind < 2);
        // Rockets are fitted from kind 1 on, kind 1 with the launcher's own rocket.
        const GunControl& fire = *Car()->GetComponent<GunControl>();
        EXPECT_EQ(fire.rockets, c.kind != 0);
        EXPECT_EQ(fire.gunRocket->sceneObject().activeSelf(), c.kind != 0);
        EXPECT_EQ(fire.gunRocket->Rocket->name,
                  c.kind < 2 ? "Own rocket" : "Rocket " + std::to_string(c.kind - 1));
        EXPECT_EQ(
            std::get<double>(*engine::ReadProbe(setUp->sceneObject(), "StartGameGun.rockets")),
            c.kind);
    }
}

// Each arena of the chooser is built and rewarded as itself, not as the first arena.
TEST_F(StartGameGunTest, TheArenaChosenIsTheArenaBuilt) {
    for (int arena : {2, 0, 1}) {
        SCOPED_TRACE(arena);
        Play(arena);
        EXPECT_EQ(StaticVarGun::selectLvl, arena);
        for (int a = 0; a < kArenas; ++a)
            EXPECT_EQ(static_cast<bool>(
                          engine::ScenePath::Find("Arena " + std::to_string(a) + "(Clone)")),
                      a == arena)
                << a;
    }
}

TEST_F(StartGameGunTest, TheSceneHandsItsLabelsPanelsAndSpawnPointsToTheFight) {
    Play();
    EXPECT_EQ(StaticVarGun::textDamage, label);
    EXPECT_EQ(StaticVarGun::textKillRobot, label);
    EXPECT_EQ(StaticVarGun::textCounterKill, label);
    EXPECT_EQ(StaticVarGun::hpText, label);
    EXPECT_EQ(StaticVarGun::PanelWin, panelWin);
    EXPECT_EQ(StaticVarGun::PanelLose, panelLose);
    EXPECT_EQ(StaticVarGun::posSpawn, (std::vector<Vector3>{{1, 0, 1}, {10, 0, 3}}));
    // A copy: moving a spawn point later does not move the published place.
    init->posSpawn[0]->SetPosition({0, 0, 0});
    EXPECT_EQ(StaticVarGun::posSpawn[0], (Vector3{1, 0, 1}));
}

}  // namespace
