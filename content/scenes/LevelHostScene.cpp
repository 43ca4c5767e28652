#include "content/scenes/LevelHostScene.h"

#include "content/BuildIndex.h"
#include "content/levels/BusRun.h"
#include "content/levels/CrashCourses.h"
#include "content/levels/LevelBuilder.h"
#include "content/levels/LevelError.h"
#include "content/levels/LevelToPlay.h"
#include "content/levels/XtremeLevels.h"
#include "platform/core/Log.h"
#include "profile/LevelEntry.h"
#include "profile/StaticVar.h"

namespace content {

namespace {

// The set-up of the mode the player came in from: the one place the entry mode is read.
void BuildSetUp() {
    switch (LevelEntry::mode) {
        case LevelEntry::Mode::CrashCourse:
            CrashCourses::Build(StaticVar::lvl);
            return;
        case LevelEntry::Mode::BusRun:
            BusRun::Build();
            return;
        case LevelEntry::Mode::Xtreme:
            XtremeLevels::Build(StaticVar::lvl);
            return;
        case LevelEntry::Mode::Drive:
            BuildLevel(LevelToPlay::Get());
            return;
    }
}

}  // namespace

void BuildLevelHostScene(engine::Scene&) {
    try {
        BuildSetUp();
    } catch (const LevelError& e) {
        // One of the game's own level files is missing or damaged, or the course chosen is
        // none of the game's: nothing is built, and the player is back in the garage.
        engine::Log(e.what());
        engine::SceneManager::LoadScene(BuildIndex::Garage);
    }
}

}  // namespace content
