#include "levels/StartGameX.h"

#include <gtest/gtest.h>

#include "levels/CatapultsX.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "profile/LevelEntry.h"
#include "profile/StaticVar.h"
#include "tests/levels/LevelTestWorld.h"

using namespace level_test;

namespace {

// The level host with the Xtreme set-up and two level templates, each a catapult launcher.
struct StartGameXTest : LevelTestWorld {
    Ref<StartGameX> host;
    Ref<SceneObject> win = Panel("Win", false);

    void Build() {
        host = world.Create("Host")->AddComponent<StartGameX>();
        host->butStart = world.Create("Start")->AddComponent<engine::Button>();
        host->PanelWin = win;
        for (const char* name : {"Level 0", "Level 1"}) {
            auto level = engine::CreateTemplate(name);
            level->transform().SetPosition({3, 1, 3});
            auto catapults = level->AddComponent<CatapultsX>();
            auto arm = engine::CreateTemplate("Arm", &level->transform());
            arm->AddComponent<engine::Rigidbody>();
            catapults->hj.push_back(arm->AddComponent<engine::HingeJoint>());
            catapults->Trigger.push_back(engine::CreateTemplate("Zone", &level->transform()));
            host->lvls.push_back(level);
        }
        engine::Time::timeScale = 0;
        world.Frame();
    }

    Ref<SceneObject> Placed(const std::string& name) const {
        for (auto& root : engine::SceneManager::GetActiveScene().GetRootObjects())
            if (root->name == name) return root;
        return nullptr;
    }
};

TEST_F(StartGameXTest, PlacesTheChosenLevelAndWiresTheStartButtonToItsCatapult) {
    LevelEntry::mode = LevelEntry::Mode::Xtreme;
    StaticVar::lvl = 1;
    Build();

    auto level = Placed("Level 1(Clone)");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->transform().position(), engine::Vec3::zero);
    EXPECT_EQ(level->transform().rotation(), engine::kIdentityRotation);
    EXPECT_FALSE(Placed("Level 0(Clone)"));
    EXPECT_EQ(engine::Time::timeScale, 1);
    EXPECT_EQ(StaticVar::PanelWin, win);
    EXPECT_EQ(StaticVar::butStart, Ref<SceneObject>(host->butStart->sceneObject()));

    // The press goes to the placed level's launcher: its catapult's zone and the start
    // button hide.
    host->butStart->Click();
    EXPECT_FALSE(level->transform().Find("Zone")->sceneObject().activeSelf());
    EXPECT_FALSE(host->butStart->sceneObject().activeSelf());
}

TEST_F(StartGameXTest, PlacesNothingWhenThePlayerCameFromAnotherMode) {
    LevelEntry::mode = LevelEntry::Mode::BusRun;
    Build();
    EXPECT_FALSE(Placed("Level 0(Clone)"));
    EXPECT_FALSE(StaticVar::PanelWin);
    EXPECT_EQ(host->butStart->onClick.listenerCount(), 0u);
}

}  // namespace
