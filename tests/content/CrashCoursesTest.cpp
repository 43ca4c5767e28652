// The crash courses in the game: the chooser in the garage's choice of drive starts the level
// host on the course pressed, which places it among the six course templates with its
// panels wired to its finish and fall zones; the choice of drive afterwards is a plain drive
// again; every course file the game ships is a course that can be won and lost; a course
// the game does not have brings the player back to the garage.
#include "content/levels/CrashCourses.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "content/levels/LevelFile.h"
#include "content/levels/LevelToPlay.h"
#include "levels/DeadZone.h"
#include "levels/FinishTrigger.h"
#include "levels/StartLvlBeam.h"
#include "platform/physics/HingeJoint.h"
#include "profile/LevelEntry.h"
#include "profile/StaticVar.h"
#include "tests/content/SceneTestGame.h"

using content::BuildIndex;
using content::CrashCourses;
using engine::SceneObject;

namespace {

struct CrashCoursesTest : ::testing::Test, SceneTestGame {
    void Settle() {
        world.Frame();
        world.Frame();
    }
};

}  // namespace

TEST_F(CrashCoursesTest, TheChooserStartsTheCoursePressedAndTheChoiceOfDriveIsAPlainDriveAgain) {
    Open(BuildIndex::Garage);
    Click("Canvas/Garage/Actions/Play");
    Click("Canvas/Levels/Courses");
    EXPECT_FALSE(At("Canvas/Levels")->activeSelf());
    Click("Canvas/Courses/Back");
    EXPECT_TRUE(At("Canvas/Levels")->activeSelf());
    Click("Canvas/Levels/Courses");
    Click("Canvas/Courses/Course 3");
    Settle();
    ASSERT_EQ(scene(), BuildIndex::LevelHost);
    EXPECT_EQ(LevelEntry::mode, LevelEntry::Mode::CrashCourse);
    EXPECT_EQ(StaticVar::lvl, 2);

    // The third course placed, the others kept as templates only.
    const auto host = At("Courses")->GetComponent<StartLvlBeam>();
    ASSERT_EQ(host->levels.size(), size_t(CrashCourses::Count()));
    EXPECT_TRUE(At("Xtreme Hop(Clone)"));
    EXPECT_FALSE(SceneObject::Find("Launch Pad(Clone)"));
    EXPECT_TRUE(SceneObject::FindWithTag("Player"));
    // Its finish and fall zones end the course with the host's panels.
    const auto finish = At("Xtreme Hop(Clone)/Finish")->GetComponent<FinishTrigger>();
    ASSERT_TRUE(finish);
    EXPECT_EQ(finish->WinPanel, At("Canvas/Win"));
    EXPECT_EQ(finish->HUD_Panel, At("Canvas/Drive"));
    const auto fall = At("Xtreme Hop(Clone)/Fall")->GetComponent<DeadZone>();
    ASSERT_TRUE(fall);
    EXPECT_EQ(fall->LosePanel, At("Canvas/Lose"));
    EXPECT_EQ(StaticVar::PanelWin, At("Canvas/Win"));
    EXPECT_FALSE(At("Canvas/Win")->activeSelf() || At("Canvas/Lose")->activeSelf());

    Click("Canvas/Drive/Garage");
    Settle();
    Click("Canvas/Garage/Actions/Play");
    Click("Canvas/Levels/Drive");
    Settle();
    EXPECT_EQ(LevelEntry::mode, LevelEntry::Mode::Drive);
    EXPECT_TRUE(At("Crash Wall"));
    EXPECT_FALSE(SceneObject::Find("Courses"));
}

TEST_F(CrashCoursesTest, EveryCourseHasACatapultAFinishAndAFallAndPlaysAsAPlainLevelToo) {
    const std::vector<content::LevelDescription> courses = CrashCourses::Read();
    ASSERT_EQ(courses.size(), size_t(CrashCourses::Count()));
    std::vector<content::Launcher> launchers;
    for (const content::LevelDescription& course : courses) {
        SCOPED_TRACE(course.name);
        bool catapult = false, finish = false, fall = false;
        for (const content::Piece& p : course.pieces) {
            if (p.kind == content::PieceKind::Catapult) {
                if (!catapult) launchers.push_back(p.launcher);
                catapult = true;
            }
            finish = finish || (p.kind == content::PieceKind::Trigger &&
                                p.action == content::TriggerAction::Finish);
            fall = fall || (p.kind == content::PieceKind::Trigger &&
                            p.action == content::TriggerAction::Fall);
        }
        EXPECT_TRUE(catapult && finish && fall);
    }
    // All three launchers are used.
    for (const auto kind :
         {content::Launcher::Course, content::Launcher::Xtreme, content::Launcher::Zone})
        EXPECT_NE(std::find(launchers.begin(), launchers.end(), kind), launchers.end());

    // Driven as a plain level, a course has its catapult, and its finish wins it as a
    // level's does.
    Open(BuildIndex::Garage);
    content::LevelToPlay::Choose(courses[0]);
    Open(BuildIndex::LevelHost);
    EXPECT_TRUE(At("Catapult")->GetComponent<engine::HingeJoint>());
    EXPECT_TRUE(At("Canvas/Drive/Start"));
    EXPECT_TRUE(At("Finish")->GetComponent<FinishTrigger>());
    EXPECT_TRUE(At("Canvas/Win"));
    EXPECT_FALSE(SceneObject::Find("Courses"));
}

TEST_F(CrashCoursesTest, ACourseTheGameDoesNotHaveBringsThePlayerBackToTheGarage) {
    Open(BuildIndex::Garage);
    StaticVar::lvl = CrashCourses::Count();
    LevelEntry::mode = LevelEntry::Mode::CrashCourse;
    world.engine().LoadSceneNow(BuildIndex::LevelHost);
    Settle();
    EXPECT_EQ(scene(), BuildIndex::Garage);
    EXPECT_TRUE(world.log().Contains("crash courses: there is no course 6"));
}
