#include "levels/UILevelSelect.h"

#include <string>

#include "levels/LoadLevel.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "profile/LevelEntry.h"
#include "profile/SaveManager.h"
#include "profile/StaticVar.h"

void UILevelSelect::Start() {
    i = 0;
    lvls = SaveManager::instance->lvl;
    ShowPage();
}

bool UILevelSelect::Open(int level) const {
    return level <= lvls && level < builtLvl;
}

void UILevelSelect::ShowPage() {
    for (int k = 0; k < kPerPage; ++k) {
        const int level = i + k;
        But.at(k)->color = Open(level) ? open : close;
        butText.at(k)->text = std::to_string(level + 1);
    }
}

void UILevelSelect::next(bool next_) {
    if (next_) {
        if (i == kLastPage) return;
        i += kPerPage;
    } else {
        if (i == 0) return;
        i -= kPerPage;
    }
    ShowPage();
}

void UILevelSelect::selectLvl(int lvl) {
    if (lvl == -1) {
        Play(0);
        return;
    }
    const int level = i + lvl;
    if (Open(level)) {
        StaticVar::lvl = level;
        Play(1);
    }
    engine::Log(std::to_string(level));
}

void UILevelSelect::Play(int mode) {
    StaticVar::mode = mode;
    LevelEntry::mode = LevelEntry::Mode::BusRun;
    engine::SceneManager::LoadScene(levelHost);
}

void UILevelSelect::back() {
    LoadLevel::Leave(mainMenuScene, mainMenuScene);
}
