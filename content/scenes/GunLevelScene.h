#pragma once
// A gun level: the arena the gun garage's chooser picked (StaticVarGun::selectLvl), the car
// chosen there with the gun and rockets fitted to it, the chase camera, and the fight's UI
// (content/gunmode/GunLevelUi.h). Its set-up ("Set-up": InitStaticVar, then StartGameGun)
// builds the car and creates the arena, whose Level brings the robots in waves; the spawn
// points stand under "Spawn points".
#include "platform/core/Scene.h"

namespace content {

void BuildGunLevelScene(engine::Scene& scene);

}  // namespace content
