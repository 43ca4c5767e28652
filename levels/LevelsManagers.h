#pragma once
// The level list of the menu: one button per level, usable up to the count of unlocked
// levels in the "levels" preference (the first level is always open).
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Probe.h"
#include "platform/ui/Button.h"

class LevelsManagers : public engine::Behaviour {
public:
    int levelUnLock = 0;  // unlocked levels, as last read
    // One per level, in level order; each one's click loads its level (loadLevel).
    std::vector<engine::Ref<engine::Button>> buttons;
    int LevelCount = 8;  // UnLockLevel opens no more than this many

    static void DescribeProbes(engine::ProbeList<LevelsManagers>& probes) {
        probes.Field("levelUnLock", &LevelsManagers::levelUnLock);
    }

    void Start() override { UIUpdate(); }

    // Loads the scene of build index levelIndex.
    void loadLevel(int levelIndex);
    // Reads the unlocked count again and lets the first that many buttons be pressed.
    void UIUpdate();
    // Opens one more level, up to LevelCount.
    void UnLockLevel();
    // A button offering an advert in exchange for a level: the game offers none.
    void ShowAd() {}
    // The reward of a watched advert.
    void OnRewarded() { UnLockLevel(); }
};
