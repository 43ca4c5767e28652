// A level's end: once the lose panel shows, the game stands still, so the car rolling on into
// the finish cannot win the lost level as well.
#include "levels/EndPanelPause.h"

#include <gtest/gtest.h>

#include "levels/FinishTrigger.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/levels/LevelTestWorld.h"

using namespace level_test;

namespace {

struct EndPanelPauseTest : LevelTestWorld {};

}  // namespace

TEST_F(EndPanelPauseTest, AShownEndPanelStopsTheGameSoNoSecondEndFollows) {
    Open(2);
    auto lose = Panel("Lose", false);
    lose->AddComponent<EndPanelPause>();
    auto win = Panel("Win", false);
    win->AddComponent<EndPanelPause>();
    auto hud = Panel("HUD", true);
    auto line = world.Create("Finish");
    line->transform().SetPosition({0, 0, 5});
    auto zone = line->AddComponent<engine::BoxCollider>();
    zone->size = engine::Vector3{6, 4, 1};
    zone->isTrigger = true;
    auto finish = line->AddComponent<FinishTrigger>();
    finish->WinPanel = win, finish->HUD_Panel = hud, finish->firstLevelScene = 2;
    // The car rolls on towards the finish, half a second away.
    auto car = Player();
    auto body = car->sceneObject().AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    world.Frame();
    body->SetVelocity({0, 0, 10});
    EXPECT_EQ(engine::Time::timeScale, 1);

    lose->SetActive(true);  // a losing obstacle was hit
    EXPECT_EQ(engine::Time::timeScale, 0);
    world.Advance(1);
    EXPECT_LT(car->transform().position().z, 1);
    EXPECT_FALSE(win->activeSelf());
    // Going on (as Restart and Next do first), the car crosses it.
    engine::Time::timeScale = 1;
    world.Advance(1);
    EXPECT_TRUE(win->activeSelf());
}
