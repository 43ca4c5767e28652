#include "gunmode/Level.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioListener.h"
#include "profile/PlayerDataCodec.h"
#include "tests/gunmode/GunArena.h"

namespace {

using engine::Vector3;

struct LevelTest : ::testing::Test, GunArena {
    engine::Ref<engine::SceneObject> a = RobotTemplate("A"), b = RobotTemplate("B"),
                                     c = RobotTemplate("C");

    LevelTest() { StaticVarGun::posSpawn = {{30, 0, 0}, {40, 0, 0}, {5, 0, 0}, {50, 0, 0}}; }

    int savedMoney() const {
        return PlayerDataCodec::Decode(FileBytes(saveFile()))
            .record.value_or(PlayerData_Storage{})
            .money;
    }
    std::vector<std::string> RobotNames() const {
        std::vector<std::string> names;
        for (auto& r : Alive())
            names.push_back(r->sceneObject().name);
        return names;
    }
};

TEST_F(LevelTest, WavesComeInTurnCountTheKillsAndPayTheWinThreeSecondsAfterTheLast) {
    auto level = StartLevel({{0, 0}, {0, 1}, {1, 2}}, {a, b, c});
    EXPECT_EQ(RobotNames(), (std::vector<std::string>{"A(Clone)", "B(Clone)"}));
    EXPECT_EQ(counter->text, "0/3");
    EXPECT_EQ(StaticVarGun::lvl.raw(), level.raw());

    const std::vector<std::string> counts = {"1/3", "2/3", "3/3"};
    for (const std::string& expected : counts) {
        ASSERT_FALSE(Alive().empty());
        Alive().front()->damage(10);
        EXPECT_EQ(counter->text, expected);
        if (expected == "2/3") {
            EXPECT_EQ(RobotNames(), std::vector<std::string>{"C(Clone)"});
            EXPECT_EQ(StaticVarGun::RobotsArena, 1);
        }
    }
    EXPECT_TRUE(StaticVarGun::win);
    world.Advance(2.9);
    EXPECT_EQ(profile->money, 0);
    EXPECT_FALSE(panelWin->activeSelf());
    world.Advance(0.2);
    EXPECT_EQ(profile->money, 1500);
    EXPECT_EQ(savedMoney(), 1500);  // quitting at the panel keeps it
    EXPECT_TRUE(panelWin->activeSelf());
    EXPECT_FALSE(panelLose->activeSelf());
}

TEST_F(LevelTest, AWaveKeepsOffTheSpawnPointNearestTheCar) {
    StaticVarGun::posSpawn.push_back({60, 0, 0});  // five points
    StartLevel(std::vector<glm::ivec2>(6, {0, 0}), {a});
    std::vector<float> xs;
    for (auto& r : Alive())
        xs.push_back(r->transform().position().x);
    // The nearest (5) is swapped into slot 0: 5 40 30 50 60, and slots 1 2 3 4 1 2 are used.
    EXPECT_EQ(xs, (std::vector<float>{40, 30, 50, 60, 40, 30}));
    EXPECT_EQ(StaticVarGun::posSpawn[0], (Vector3{5, 0, 0}));
}

TEST_F(LevelTest, TheNextWaveWaitsForEveryRobotOfThisOne) {
    StartLevel({{0, 0}, {0, 0}, {1, 2}}, {a, b, c});
    Alive().back()->damage(10);  // the last one spawned dies first
    EXPECT_EQ(RobotNames(), std::vector<std::string>{"A(Clone)"});
    Alive().front()->damage(10);
    EXPECT_EQ(RobotNames(), std::vector<std::string>{"C(Clone)"});
}

TEST_F(LevelTest, AnEmptyWaveListWinsThreeSecondsAfterTheStart) {
    StartLevel({}, {a});
    EXPECT_EQ(counter->text, "0/0");
    world.Advance(2.9);
    EXPECT_EQ(profile->money, 0);
    world.Advance(0.2);
    EXPECT_EQ(profile->money, 1500);
}

TEST_F(LevelTest, ADestroyedCarLosesUnlessTheLastKillCameFirst) {
    struct Case {
        const char* name;
        bool carFirst;  // the car is destroyed before the last kill
        int money;      // paid in the end
    };
    const Case cases[] = {{"car destroyed before the last kill", true, 0},
                          {"car destroyed within the 3 s after it", false, 1500}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        profile->money = 0;
        panelLose->SetActive(false);
        panelWin->SetActive(false);
        health->hp = 100;
        StartLevel({{0, 0}}, {a});
        if (k.carFirst) health->SetDamage(100);
        KillAll();
        world.Advance(1);
        if (!k.carFirst) health->SetDamage(100);
        world.Advance(5);
        EXPECT_EQ(profile->money, k.money);
        EXPECT_TRUE(panelLose->activeSelf());
        EXPECT_FALSE(panelWin->activeSelf());  // a destroyed car shows only its loss
        EXPECT_TRUE(StaticVarGun::lose);
    }
}

TEST_F(LevelTest, ALostLevelLeavesTheNextLevelOfTheRunFreeToLoseAndToWin) {
    StartLevel({{0, 0}}, {a});
    health->SetDamage(1000);
    world.Advance(4);
    ASSERT_TRUE(panelLose->activeSelf());
    EXPECT_EQ(engine::AudioListener::volume(), 0);

    // The next gun level: a new car and a new level.
    panelLose->SetActive(false);
    engine::Destroy(car);
    auto second = world.Create("Car 2");
    second->tag = "Player";
    auto secondPress = world.Create("Press", second);
    secondPress->SetActive(false);
    auto secondHealth = second->AddComponent<PlayerCar>();
    secondHealth->hp = 50;
    secondHealth->press = secondPress;
    StaticVarGun::player = second->transform();
    StaticVarGun::PlayerScript = secondHealth;
    StartLevel({{0, 0}}, {a});
    EXPECT_FALSE(StaticVarGun::lose);
    KillAll();
    world.Advance(3.1);
    EXPECT_EQ(profile->money, 1500);

    StartLevel({{0, 0}}, {a});
    secondHealth->SetDamage(50);
    world.Advance(3.1);
    EXPECT_TRUE(secondPress->activeSelf());
    EXPECT_TRUE(panelLose->activeSelf());
}

// Wave lists and spawn points that cannot be played as they stand: the level plays what it
// can, and one log line names the fault.
TEST_F(LevelTest, AFaultyWaveListPlaysWhatItCanAndSaysWhy) {
    struct Case {
        const char* name;
        std::vector<glm::ivec2> waves;
        int spawnPoints;
        int robots;        // the level's count
        int firstWave;     // spawned at the start
        std::string line;  // logged
    };
    const Case cases[] = {
        {"gap",
         {{0, 0}, {2, 0}, {3, 0}},
         4,
         1,
         1,
         "Level: wave 2 follows wave 0; the level ends after its first 1 of 3 robots"},
        {"no wave 0",
         {{1, 0}},
         4,
         0,
         0,
         "Level: the first wave is numbered 1; the level ends after its first 0 of 1 robots"},
        {"going back",
         {{0, 0}, {1, 0}, {0, 0}},
         4,
         2,
         1,
         "Level: wave 0 follows wave 1; the level ends after its first 2 of 3 robots"},
        {"no template",
         {{0, 0}, {0, 5}},
         4,
         1,
         1,
         "Level: robot template 5 is not there; the level ends after its first 1 of 2 robots"},
        {"one spawn point",
         {{0, 0}, {0, 0}},
         1,
         2,
         2,
         "Level: 1 spawn position; every robot spawns at it"},
        {"no spawn point",
         {{0, 0}},
         0,
         1,
         1,
         "Level: no spawn positions; every robot spawns at the level's place"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        world.log().Clear();
        StaticVarGun::posSpawn.assign(size_t(k.spawnPoints), Vector3{7, 0, 0});
        auto level = StartLevel(k.waves, {a});
        EXPECT_TRUE(world.log().Contains(k.line));
        EXPECT_EQ(level->lenRobot, k.robots);
        EXPECT_EQ(int(Alive().size()), k.firstWave);
        if (k.spawnPoints == 1) {
            for (auto& r : Alive())
                EXPECT_EQ(r->transform().position(), (Vector3{7, 0, 0}));
        }
        // Every robot the level counts can be killed, and then it is won.
        for (int guard = 0; guard < 5 && !Alive().empty(); ++guard)
            KillAll();
        EXPECT_EQ(level->deadRobot, k.robots);
        EXPECT_TRUE(StaticVarGun::win);
    }
}

TEST_F(LevelTest, ARobotDiesOnceShowsTheKillNoticeAndGoes) {
    StartLevel({{0, 0}, {0, 0}}, {a});
    Robot& robot = *Alive().front();
    auto object = engine::Ref<engine::SceneObject>(robot.sceneObject());
    EXPECT_TRUE(robot.damage(4));
    EXPECT_EQ(robot.hp, 6);
    EXPECT_TRUE(robot.damage(6));
    EXPECT_TRUE(robot.dead);
    EXPECT_TRUE(robot.anim->GetBool("dead"));
    EXPECT_FALSE(robot.damage(5));
    EXPECT_EQ(robot.hp, 0);
    EXPECT_EQ(counter->text, "1/2");
    EXPECT_EQ(StaticVarGun::RobotsArena, 1);
    EXPECT_TRUE(world.log().Contains("1"));

    world.Advance(0.25);
    EXPECT_TRUE(killNotice->sceneObject().activeSelf());
    world.Advance(2);
    EXPECT_FALSE(killNotice->sceneObject().activeSelf());
    world.Advance(1);
    EXPECT_FALSE(object);
}

}  // namespace
