#include "levels/LoseTrigger.h"

#include <gtest/gtest.h>

#include "levels/OnloseWinPanel.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Time.h"
#include "profile/StaticVar.h"
#include "tests/levels/ModeTestWorld.h"

using namespace level_test;

namespace {

TEST(LoseTrigger, ThePlayersCarShowsTheLosePanelWhichStopsAndSilencesTheGame) {
    struct Case {
        const char* name;
        const char* partTag;
        const char* carTag;
        bool lost;
    };
    const Case cases[] = {
        {"the part is tagged", "Player", "Untagged", true},
        {"the car is tagged", "Untagged", "Player", true},
        {"another car", "Enemy", "Enemy", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CaseWorld<LevelTestWorld> t;
        auto lose = t.Panel("Lose", false);
        lose->AddComponent<OnloseWinPanel>();
        StaticVar::LosePanel = lose;
        auto trigger = t.world.Create("Obstacle")->AddComponent<LoseTrigger>();
        auto car = t.world.Create("Car");
        car->tag = c.carTag;
        auto part = t.world.Create("Body", car);
        part->tag = c.partTag;
        t.world.Frame();

        t.Enter(*trigger, part->AddComponent<engine::BoxCollider>());
        EXPECT_EQ(lose->activeSelf(), c.lost);
        EXPECT_EQ(engine::Time::timeScale, c.lost ? 0 : 1);
        EXPECT_EQ(engine::AudioListener::volume(), c.lost ? 0 : 1);
    }
}

}  // namespace
