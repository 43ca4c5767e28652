#include "levels/StartGameX.h"

#include "levels/CatapultsX.h"
#include "platform/core/Objects.h"
#include "platform/core/Time.h"
#include "profile/LevelEntry.h"
#include "profile/StaticVar.h"

void StartGameX::DescribeProbes(engine::ProbeList<StartGameX>& probes) {
    probes.Field("lvl", [](const StartGameX&) { return StaticVar::lvl; });
}

void StartGameX::Start() {
    if (LevelEntry::mode != LevelEntry::Mode::Xtreme) return;
    StaticVar::PanelWin = PanelWin;
    engine::Time::timeScale = 1;
    StaticVar::butStart = engine::Ref<engine::SceneObject>(butStart->sceneObject());

    auto level =
        engine::Instantiate(lvls.at(StaticVar::lvl), engine::Vec3::zero, engine::kIdentityRotation);
    engine::Ref<CatapultsX> catapults = level->GetComponent<CatapultsX>();
    butStart->onClick.AddListener([catapults] { catapults->StartMotor(); });
}
