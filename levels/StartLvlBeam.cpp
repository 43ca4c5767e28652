#include "levels/StartLvlBeam.h"

#include "platform/core/Objects.h"
#include "profile/LevelEntry.h"
#include "profile/StaticVar.h"

void StartLvlBeam::Start() {
    if (LevelEntry::mode != LevelEntry::Mode::CrashCourse) return;
    StaticVar::PanelWin = win;
    StaticVar::LosePanel = lose;
    engine::Instantiate(levels.at(StaticVar::lvl), engine::Vec3::zero, engine::kIdentityRotation);
}
