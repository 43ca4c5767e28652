#include "levels/StartBusGame.h"

#include <gtest/gtest.h>

#include "profile/LevelEntry.h"
#include "profile/StaticVar.h"
#include "tests/levels/ModeTestWorld.h"

using namespace level_test;

namespace {

// The level host with the bus run's set-up: its labels, panels, instructions, two level
// templates, the record run's template and the lose trigger, hidden.
struct StartBusGameTest : ModeTestWorld {
    Ref<StartBusGame> host;

    void Build() {
        host = world.Create("Host")->AddComponent<StartBusGame>();
        host->Score = world.Create("Score")->AddComponent<engine::Text>();
        host->Record = world.Create("Record")->AddComponent<engine::Text>();
        host->WinPanel = Panel("Win", false);
        host->LosePanel = Panel("Lose", false);
        host->Instruction1 = Panel("Instruction 1", false);
        host->Instruction2 = Panel("Instruction 2", false);
        host->triggerLose = Panel("Lose trigger", false);
        for (const char* name : {"Level 0", "Level 1"})
            host->levels.push_back(engine::CreateTemplate(name));
        host->recordMode = engine::CreateTemplate("Record run");
        world.Frame();
    }

    bool Placed(const std::string& name) const {
        for (auto& root : engine::SceneManager::GetActiveScene().GetRootObjects())
            if (root->name == name) return true;
        return false;
    }
};

TEST(StartBusGame, BuildsTheRecordRunOrTheChosenLevel) {
    struct Case {
        const char* name;
        int mode;
        bool recordRun, level1, instruction1, instruction2, loseTrigger;
    };
    const Case cases[] = {
        {"the record run", 0, true, false, true, false, false},
        {"numbered level 1", 1, false, true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CaseWorld<StartBusGameTest> t;
        t.profile->record = 321;
        LevelEntry::mode = LevelEntry::Mode::BusRun;
        StaticVar::mode = c.mode;
        StaticVar::lvl = 1;
        t.Build();

        EXPECT_EQ(t.Placed("Record run(Clone)"), c.recordRun);
        EXPECT_EQ(t.Placed("Level 1(Clone)"), c.level1);
        EXPECT_FALSE(t.Placed("Level 0(Clone)"));
        EXPECT_EQ(t.host->Instruction1->activeSelf(), c.instruction1);
        EXPECT_EQ(t.host->Instruction2->activeSelf(), c.instruction2);
        EXPECT_EQ(t.host->triggerLose->activeSelf(), c.loseTrigger);
        EXPECT_EQ(t.host->Record->text, c.recordRun ? "321" : "");
        EXPECT_EQ(StaticVar::ScoreText, t.host->Score);
        EXPECT_EQ(StaticVar::ScoreRecord, t.host->Record);
        EXPECT_EQ(StaticVar::WinPanel, t.host->WinPanel);
        EXPECT_EQ(StaticVar::LosePanel, t.host->LosePanel);

        // The instruction goes after 3 s.
        t.world.Advance(2.9);
        EXPECT_TRUE(t.host->Instruction1->activeSelf() || t.host->Instruction2->activeSelf());
        t.world.Advance(0.2);
        EXPECT_FALSE(t.host->Instruction1->activeSelf());
        EXPECT_FALSE(t.host->Instruction2->activeSelf());
    }
}

TEST_F(StartBusGameTest, BuildsNothingWhenThePlayerCameFromAnotherMode) {
    LevelEntry::mode = LevelEntry::Mode::Xtreme;
    Build();
    EXPECT_FALSE(Placed("Record run(Clone)"));
    EXPECT_FALSE(host->Instruction1->activeSelf());
    EXPECT_FALSE(StaticVar::WinPanel);
}

}  // namespace
