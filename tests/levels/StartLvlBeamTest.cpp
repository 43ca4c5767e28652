#include "levels/StartLvlBeam.h"

#include <gtest/gtest.h>

#include "platform/core/Objects.h"
#include "platform/core/Scene.h"
#include "platform/testing/TestWorld.h"
#include "profile/LevelEntry.h"
#include "profile/StaticVar.h"

namespace {

// A level host with two courses, stored away from the origin, and its two panels.
struct Host {
    engine::TestWorld world;
    engine::Ref<StartLvlBeam> host;

    void Build() {
        host = world.Create("Host")->AddComponent<StartLvlBeam>();
        for (const char* name : {"Course 0", "Course 1"}) {
            auto course = engine::CreateTemplate(name);
            course->transform().SetPosition({5, 1, 5});
            course->transform().SetRotation(engine::Euler(0, 90, 0));
            host->levels.push_back(course);
        }
        host->win = world.Create("Win");
        host->lose = world.Create("Lose");
        world.Frame();
    }
    engine::Ref<engine::SceneObject> Placed(const std::string& name) const {
        for (auto& root : engine::SceneManager::GetActiveScene().GetRootObjects())
            if (root->name == name) return root;
        return nullptr;
    }
};

}  // namespace

TEST(StartLvlBeam, PlacesTheChosenCourseAtTheOriginAndPublishesItsPanels) {
    Host h;
    LevelEntry::mode = LevelEntry::Mode::CrashCourse;
    StaticVar::lvl = 1;
    h.Build();
    auto course = h.Placed("Course 1(Clone)");
    ASSERT_TRUE(course);
    EXPECT_EQ(course->transform().position(), engine::Vec3::zero);
    EXPECT_EQ(course->transform().rotation(), engine::kIdentityRotation);
    EXPECT_FALSE(h.Placed("Course 0(Clone)"));
    EXPECT_EQ(StaticVar::PanelWin, h.host->win);
    EXPECT_EQ(StaticVar::LosePanel, h.host->lose);
}

TEST(StartLvlBeam, PlacesNoCourseWhenThePlayerCameFromAnotherMode) {
    for (auto mode :
         {LevelEntry::Mode::Drive, LevelEntry::Mode::Xtreme, LevelEntry::Mode::BusRun}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Host h;
        LevelEntry::mode = mode;
        h.Build();
        EXPECT_FALSE(h.Placed("Course 0(Clone)"));
        EXPECT_FALSE(StaticVar::PanelWin);
        EXPECT_FALSE(StaticVar::LosePanel);
    }
}

TEST(StartLvlBeam, EveryRunStartsFromThePlainDrive) {
    engine::TestWorld world;
    LevelEntry::mode = LevelEntry::Mode::CrashCourse;
    world.Restart();
    EXPECT_EQ(LevelEntry::mode, LevelEntry::Mode::Drive);
}
