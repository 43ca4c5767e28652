#include "levels/StartGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/DriftCheck.h"
#include "levels/ScoreUI.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Time.h"
#include "tests/garage/GarageTestWorld.h"

using namespace garage_test;

namespace {

struct StartGameTest : ::testing::Test, GarageTestWorld {
    // The garage shows car `car` with the look set by `look`, and the player takes it into
    // the level.
    void Drive(int car, const std::function<void(SaveManager&)>& look = {}) {
        SelectCar::i = car;
        OpenGarage(look);
        garage.selectCar->StartGame(1);
        world.Frame();
        world.Frame();
    }
    Transform& car() { return levelCar()->transform(); }
};

TEST_F(StartGameTest, TheChosenCarAppearsAtTheSpawnWithItsSuspension) {
    struct Case {
        float suspension, spawnHeight;
    };
    const Case cases[] = {{-0.1f, 2.1f}, {0.1f, 2.0f}, {0, 2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.suspension);
        Drive(3, [&](SaveManager& p) { p.PosPodveska[3] = c.suspension; });
        ASSERT_TRUE(levelCar());
        EXPECT_EQ(levelCar()->name, "Car 3(Clone)");
        EXPECT_TRUE(levelCar()->activeSelf());
        ExpectNear(car().position(), {3, c.spawnHeight, -4});
        EXPECT_FLOAT_EQ(level.setUp->pos.y, c.spawnHeight);
        EXPECT_NEAR(engine::Angle(car().rotation(), engine::Euler(0, 90, 0)), 0, 0.05f);
        for (int k : {0, 1, 4, 5})
            EXPECT_EQ(car().GetChild(k).localPosition(), (Vector3{0, c.suspension, 0})) << k;
        // The interior stays where it was, now carried by the car itself.
        Transform* interior = car().Find("Interior");
        ASSERT_TRUE(interior);
        EXPECT_EQ(interior->parent(), &car());
        ExpectNear(interior->localPosition(), {0, c.suspension + 0.6f, -0.2f});
        EXPECT_TRUE(level.gameController->activeSelf());
    }
}

TEST_F(StartGameTest, CustomRimsRideOnEveryMountAndTheStockWheelsGoDark) {
    struct Case {
        int car, wheel;
    };
    const Case cases[] = {{3, 1}, {10, 1}, {2, 4}, {5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.car) + " with wheel " + std::to_string(c.wheel));
        Drive(c.car, [&](SaveManager& p) { p.iWheelAuto[c.car] = c.wheel; });
        for (int corner = 0; corner < wheelCount(c.car); ++corner) {
            SCOPED_TRACE(kCornerNames[corner]);
            SceneObject& stock = StockWheel(levelCar(), corner);
            auto renderer = stock.GetComponent<MeshRenderer>();
            ASSERT_TRUE(renderer);  // disabled, not removed
            EXPECT_EQ(renderer->enabled(), c.wheel == 0);
            const Transform& t = stock.transform();
            ASSERT_EQ(t.childCount(), c.wheel == 0 ? 0 : 1);
            if (c.wheel == 0) continue;
            const Transform& rim = t.GetChild(0);
            EXPECT_EQ(rim.sceneObject().name, "Level wheel " + std::to_string(c.wheel) + "(Clone)");
            ExpectSamePlace(rim, t);
            ExpectNear(rim.lossyScale(), t.lossyScale());
        }
    }
}

TEST_F(StartGameTest, TheStoredLookShowsInTheLevel) {
    Drive(11, [](SaveManager& p) {
        p.ColorAutoR[11] = 0.1f, p.ColorAutoG[11] = 0.2f, p.ColorAutoB[11] = 0.3f;
        p.MetalicaAuto[11] = 0.8f;
        p.Tonirovka[11] = 0.7f;
        p.PosPodveska[11] = 0.05f;
        p.StickerAutoHood[11] = 3;
        p.StickerAutoGlass[11] = 9;
        p.iWheelAuto[11] = 2;
        p.ColorDiskR[11] = 0.9f, p.ColorDiskG[11] = 0.1f, p.ColorDiskB[11] = 0.2f;
    });
    const CarAssets& a = assets[11];
    EXPECT_EQ(a.paint->color(), (engine::Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_FLOAT_EQ(a.paint->GetFloat("_Glossiness"), 0.8f);  // as the garage left it
    EXPECT_EQ(a.glass->color(), (engine::Color{0, 0, 0, 0.7f}));
    EXPECT_FLOAT_EQ(car().GetChild(0).localPosition().y, 0.05f);
    const Transform& body = car().GetChild(0);
    EXPECT_EQ(body.Find("Hood")->sceneObject().GetComponent<MeshRenderer>()->sharedMaterials,
              (std::vector{a.trim, levelStickers[3]}));
    EXPECT_EQ(body.Find("Glass")->sceneObject().GetComponent<MeshRenderer>()->sharedMaterials,
              (std::vector{levelFlags[9], a.trim}));
    for (int corner = 0; corner < 6; ++corner) {
        SCOPED_TRACE(kCornerNames[corner]);
        const Transform& stock = StockWheel(levelCar(), corner).transform();
        ASSERT_EQ(stock.childCount(), 1);
        auto rim = stock.GetChild(0).sceneObject().GetComponent<MeshRenderer>();
        EXPECT_EQ(rim->sharedMaterials[1], rims[2]);
    }
    EXPECT_EQ(rims[2]->color(), (engine::Color{0.9f, 0.1f, 0.2f, 1}));
}

TEST_F(StartGameTest, NumbersOutsideTheLevelsTablesReadAsNoneAndTheCarStillComes) {
    Drive(11, [](SaveManager& p) {
        p.ColorAutoR[11] = 0.5f;
        p.StickerAutoHood[11] = 99;
        p.StickerAutoGlass[11] = 99;
        p.iWheelAuto[11] = 99;
    });
    const CarAssets& a = assets[11];
    ASSERT_TRUE(levelCar());
    EXPECT_TRUE(levelCar()->activeSelf());
    EXPECT_EQ(a.paint->color(), (engine::Color{0.5f, 0, 0, 1}));
    const Transform& body = car().GetChild(0);
    EXPECT_EQ(body.Find("Hood")->sceneObject().GetComponent<MeshRenderer>()->sharedMaterials,
              (std::vector{a.trim, a.paint}));
    EXPECT_EQ(body.Find("Glass")->sceneObject().GetComponent<MeshRenderer>()->sharedMaterials,
              (std::vector{a.glass, a.trim}));
    for (int corner = 0; corner < 6; ++corner)
        EXPECT_EQ(StockWheel(levelCar(), corner).transform().childCount(), 0)
            << kCornerNames[corner];
    // Each in one line (the garage's showing of the car is in the log as well).
    for (const std::string part : {"bonnet sticker 99 ", "window flag 99 ", "wheel 99 "}) {
        int lines = 0;
        for (const auto& line : world.log().lines())
            lines += line.starts_with("Car 11: stored " + part);
        EXPECT_GE(lines, 1) << part;
    }
}

TEST_F(StartGameTest, TheLevelPaintsTheCarItselfButLeavesTheFinishToTheGarage) {
    OpenGarage([](SaveManager& p) {
        p.ColorAutoR[0] = 1;
        p.Tonirovka[0] = 0.4f;
    });
    assets[0].paint->SetColor(engine::Color::green());
    assets[0].paint->SetFloat("_Glossiness", 0.25f);
    assets[0].glass->SetColor(engine::Color::white());
    OpenLevel();
    EXPECT_EQ(assets[0].paint->color(), engine::Color::red());
    EXPECT_FLOAT_EQ(assets[0].paint->GetFloat("_Glossiness"), 0.25f);
    EXPECT_EQ(assets[0].glass->color(), (engine::Color{0, 0, 0, 0.4f}));
}

TEST_F(StartGameTest, TheSetUpRestartsTimeAndSoundAndPublishesTheLevelsTables) {
    OpenGarage([](SaveManager& p) { p.recordDrift[2] = 1234; });
    engine::Time::timeScale = 0;
    engine::AudioListener::SetVolume(0.2f);
    Ref<engine::Text> points, total, money, multiplier;
    Ref<SceneObject> message;
    levelDesign = [&](StartGame& s) {
        s.DriftPoints = points = engine::CreateObject("Points")->AddComponent<engine::Text>();
        s.DriftPointsTotal = total = engine::CreateObject("Total")->AddComponent<engine::Text>();
        s.DriftMoney = money = engine::CreateObject("Money")->AddComponent<engine::Text>();
        s.DriftTextX = multiplier = engine::CreateObject("X")->AddComponent<engine::Text>();
        s.DriftText = message = engine::CreateObject("Message");
        s.colorDrift = {engine::Color::red(), engine::Color::blue()};
        s.driftRecordMode = 2;
    };
    OpenLevel();
    EXPECT_EQ(engine::Time::timeScale, 1);
    EXPECT_EQ(engine::AudioListener::volume(), 1);
    EXPECT_EQ(BAS_StaticVar::DriftPoints, points);
    EXPECT_EQ(BAS_StaticVar::DriftPointsTotal, total);
    EXPECT_EQ(BAS_StaticVar::DriftMoney, money);
    EXPECT_EQ(BAS_StaticVar::DriftTextX, multiplier);
    EXPECT_EQ(BAS_StaticVar::DriftText, message);
    EXPECT_EQ(BAS_StaticVar::colorDrift,
              (std::vector{engine::Color::red(), engine::Color::blue()}));
    EXPECT_EQ(level.recordDrift->text, "1234");
    EXPECT_EQ(StartGame::Stickers, levelStickers);
    EXPECT_EQ(StartGame::Flags, levelFlags);

    levelDesign = [](StartGame& s) { s.driftRecordMode = 0; };
    OpenLevel();
    EXPECT_EQ(level.recordDrift->text, "-");
}

TEST_F(StartGameTest, DriftScoringAndTheRunScoreFollowTheLevel) {
    struct Case {
        bool driftCheck, scoreUI;
    };
    const Case cases[] = {{true, false}, {false, false}, {true, true}, {false, true}};
    OpenGarage();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.driftCheck) + std::to_string(c.scoreUI));
        levelDesign = [&](StartGame& s) {
            s.auto_[0]->AddComponent<DriftCheck>();  // on the template, as every car has it
            s.driftCheck = c.driftCheck;
            s.scoreUI = c.scoreUI;
        };
        OpenLevel();
        ASSERT_TRUE(levelCar()->GetComponent<DriftCheck>());
        EXPECT_EQ(levelCar()->GetComponent<DriftCheck>()->enabled(), c.driftCheck);
        EXPECT_EQ(bool(levelCar()->GetComponent<ScoreUI>()), c.scoreUI);
    }
}

TEST_F(StartGameTest, TheRunScoreCountsOnTheCarFromItsFirstFrame) {
    OpenGarage();
    levelDesign = [](StartGame& s) { s.scoreUI = true; };
    OpenLevel();
    StaticVar::ScoreText = engine::CreateObject("Score")->AddComponent<engine::Text>();
    ASSERT_TRUE(levelCar()->GetComponent<ScoreUI>());
    EXPECT_TRUE(levelCar()->GetComponent<ScoreUI>()->started());
    car().SetPosition({512.4f, 2, -4});
    world.Frame();
    EXPECT_EQ(ScoreUI::s, 102);
    EXPECT_EQ(StaticVar::ScoreText->text, "102");  // the record run's best
    EXPECT_TRUE(level.gameController->activeSelf());
}

TEST_F(StartGameTest, TheCarTemplateGetsTheStoredStickerAndFlagFromTheLevelsTables) {
    struct Case {
        int car, sticker, flag;
        int hoodSlot;   // sticker shown: -1 the template's own material
        int glassSlot;  // flag shown: -1 the template's own material
    };
    const Case cases[] = {
        {1, 8, 15, -1, -1}, {1, 3, 3, 3, 3},
        {1, 0, 14, 0, 14},  {7, 3, 3, -1, 3},  // takes no sticker
        {8, 3, 3, 3, -1},                      // takes no flag
    };
    OpenGarage();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.car) + ": " + std::to_string(c.sticker) + ", " +
                     std::to_string(c.flag));
        BAS_StaticVar::selectCar = c.car;
        profile().StickerAutoHood[c.car] = c.sticker;
        profile().StickerAutoGlass[c.car] = c.flag;
        world.log().Clear();
        OpenLevel();
        EXPECT_EQ(world.log().lines(), std::vector<std::string>{std::to_string(c.flag)});
        const Transform& body = car().GetChild(0);
        const CarAssets& a = assets[c.car];
        const auto hood = body.Find("Hood")->sceneObject().GetComponent<MeshRenderer>();
        const auto glass = body.Find("Glass")->sceneObject().GetComponent<MeshRenderer>();
        EXPECT_EQ(hood->sharedMaterials[1], c.hoodSlot < 0 ? a.paint : levelStickers[c.hoodSlot]);
        EXPECT_EQ(glass->sharedMaterials[0], c.glassSlot < 0 ? a.glass : levelFlags[c.glassSlot]);
        // The template itself is untouched.
        EXPECT_EQ(level.templates[c.car].hood->sharedMaterials[1], a.paint);
    }
}

TEST_F(StartGameTest, LeavingADriftLevelBanksABetterRecordAndSaves) {
    struct Case {
        const char* name;
        bool driftCheck;
        int recordMode, total;
        int record;  // recordDrift[2] afterwards
        bool saved;  // and the level's drift money shown goes back to 0
    };
    const Case cases[] = {
        {"a worse run", true, 2, 500, 700, true},
        {"a better run", true, 2, 900, 900, true},
        {"no record slot", true, 0, 900, 700, true},
        {"no drift scoring", false, 2, 900, 700, false},
    };
    OpenGarage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        profile().recordDrift[2] = 700;
        profile().money = 100;
        profile().Save();
        levelDesign = [&](StartGame& s) {
            s.driftCheck = c.driftCheck;
            s.driftRecordMode = c.recordMode;
        };
        OpenLevel();
        // What the level's drifts left.
        DriftCheck::totalPoints = c.total;
        DriftCheck::money = c.total - c.total / 4;
        profile().money = 250;  // what the level paid

        level.setUp->loadScene(4);
        world.Frame();
        EXPECT_EQ(scene(), 4);
        EXPECT_EQ(profile().recordDrift[2], c.record);
        EXPECT_EQ(DriftCheck::money, c.saved ? 0 : c.total - c.total / 4);
        const PlayerData_Storage saved = Saved();
        EXPECT_EQ(saved.money, c.saved ? 250 : 100);
        EXPECT_EQ((*saved.recordDrift)[2], c.saved ? c.record : 700);
    }
}

}  // namespace
