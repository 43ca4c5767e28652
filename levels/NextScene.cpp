#include "levels/NextScene.h"

#include "levels/LoadLevel.h"
#include "levels/ScoreUI.h"
#include "profile/SaveManager.h"
#include "profile/StaticVar.h"

void NextScene::nextScene(int i) {
    LoadLevel::Leave(i, mainMenuScene);
}

void NextScene::nextLvl(int i) {
    if (StaticVar::lvl + 1 != lenLvl) StaticVar::lvl += 1;
    LoadLevel::Leave(i, mainMenuScene);
}

void NextScene::checkRecord() {
    if (StaticVar::mode != 0) return;
    SaveManager& profile = *SaveManager::instance;
    if (profile.record >= ScoreUI::s) return;
    profile.record = ScoreUI::s;
    profile.Save();
}
