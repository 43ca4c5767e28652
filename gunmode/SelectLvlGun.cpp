#include "gunmode/SelectLvlGun.h"

#include "gunmode/StaticVarGun.h"
#include "platform/core/Scene.h"

void SelectLvlGun::selectLvl(int k) {
    StaticVarGun::selectLvl = k;
    engine::SceneManager::LoadScene(levelScene);
}
