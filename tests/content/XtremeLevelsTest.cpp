// The Xtreme levels in the level host: the menu's level button places that level with the
// launcher on its root wired to the start button, and its finish marker; the win panel tells
// what the finish pays, nothing for a level won before, and offers no next level after the
// last; a level the game does not have brings the player back to the garage. (Playing every
// level to its finish is the end-to-end scripts' part.)
#include "content/levels/XtremeLevels.h"

#include <gtest/gtest.h>

#include <string>

#include "levels/CatapultsX.h"
#include "levels/FinishScript.h"
#include "levels/StartGameX.h"
#include "platform/core/ScenePath.h"
#include "platform/ui/Text.h"
#include "profile/LevelEntry.h"
#include "profile/SaveManager.h"
#include "profile/StaticVar.h"
#include "tests/content/SceneTestGame.h"

using content::BuildIndex;

namespace {

struct XtremeLevelsTest : ::testing::Test, SceneTestGame {
    void Settle() {
        world.Frame();
        world.Frame();
    }
    // Level `level` started from the Xtreme menu, the profile loaded by the garage.
    void Start(int level) {
        if (!SaveManager::instance) Open(BuildIndex::Garage), Settle();
        Open(BuildIndex::XtremeMenu);
        Settle();
        Click("Canvas/Levels/Level " + std::to_string(level + 1));
        Settle();
        ASSERT_EQ(scene(), BuildIndex::LevelHost);
    }
    std::string Reward() { return At("Canvas/Won/Reward")->GetComponent<engine::Text>()->text; }
};

}  // namespace

TEST_F(XtremeLevelsTest, TheLevelPressedIsPlacedWithItsLauncherOnItsRootAndItsFinish) {
    Start(4);
    EXPECT_EQ(LevelEntry::mode, LevelEntry::Mode::Xtreme);
    const auto placed = At("Stunt 5(Clone)");
    ASSERT_TRUE(placed);
    EXPECT_TRUE(placed->GetComponent<CatapultsX>());
    EXPECT_TRUE(At("Stunt 5(Clone)/Finish")->GetComponent<FinishScript>());
    EXPECT_FALSE(engine::ScenePath::Find("Stunt 4(Clone)"));
    EXPECT_FALSE(At("Canvas/Drive/Start")->activeSelf());
    EXPECT_EQ(StaticVar::butStart, At("Canvas/Drive/Start"));
    EXPECT_EQ(Reward(), "Reward 10000");
    EXPECT_TRUE(At("Canvas/Won/Next"));
}

TEST_F(XtremeLevelsTest, TheWinPanelPaysNothingForALevelWonBeforeAndHasNoNextAfterTheLast) {
    Open(BuildIndex::Garage);
    Settle();
    SaveManager::instance->openLevels.at(18) = true;
    Start(18);
    EXPECT_EQ(Reward(), "Reward already taken");
    EXPECT_FALSE(engine::ScenePath::Find("Canvas/Won/Next"));
    EXPECT_TRUE(At("Canvas/Won/Menu"));
}

TEST_F(XtremeLevelsTest, ALevelTheGameDoesNotHaveBringsThePlayerBackToTheGarage) {
    Open(BuildIndex::Garage);
    StaticVar::lvl = 19;
    LevelEntry::mode = LevelEntry::Mode::Xtreme;
    world.engine().LoadSceneNow(BuildIndex::LevelHost);
    Settle();
    EXPECT_EQ(scene(), BuildIndex::Garage);
    EXPECT_TRUE(world.log().Contains("Xtreme: there is no level 19"));
}
