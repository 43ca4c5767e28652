#include "levels/LevelsManagers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Probe.h"
#include "tests/levels/LevelTestWorld.h"

using namespace level_test;

namespace {

struct LevelsManagersTest : LevelTestWorld {
    static constexpr int kButtons = 5;
    Ref<LevelsManagers> list;

    // The level list in scene 0, started.
    void OpenList() {
        build = [this](int k) {
            if (k != 0) return;
            list = engine::CreateObject("Levels")->AddComponent<LevelsManagers>();
            for (int level = 0; level < kButtons; ++level)
                list->buttons.push_back(engine::CreateObject("Level " + std::to_string(level + 1))
                                            ->AddComponent<engine::Button>());
        };
        Open(0);
        world.Frame();
    }
    int usable() const {
        int n = 0;
        for (const auto& b : list->buttons)
            n += b->interactable;
        return n;
    }
    // True when the usable buttons are the first ones.
    bool usableFirst() const {
        bool locked = false;
        for (const auto& b : list->buttons) {
            if (b->interactable && locked) return false;
            locked = locked || !b->interactable;
        }
        return true;
    }
};

TEST_F(LevelsManagersTest, TheFirstButtonsAreUsableUpToTheStoredCount) {
    struct Case {
        std::optional<int> stored;
        int usable;
    };
    const Case cases[] = {{std::nullopt, 1}, {0, 0}, {1, 1}, {3, 3}, {5, 5}, {8, 5}, {-2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
        SetLevels(c.stored);
        OpenList();
        EXPECT_EQ(usable(), c.usable);
        EXPECT_TRUE(usableFirst());
        EXPECT_EQ(engine::ReadProbe(list->sceneObject(), "LevelsManagers.levelUnLock"),
                  engine::ProbeValue(double(c.stored.value_or(1))));
    }
}

TEST_F(LevelsManagersTest, UIUpdateReadsTheCountAgain) {
    OpenList();
    engine::Prefs::SetInt("levels", 4);
    EXPECT_EQ(usable(), 1);
    list->UIUpdate();
    EXPECT_EQ(usable(), 4);
    EXPECT_EQ(list->levelUnLock, 4);
}

TEST_F(LevelsManagersTest, UnlockingOpensOneMoreLevelUpToTheLevelCount) {
    struct Case {
        const char* name;
        std::optional<int> stored;
        int levelCount;
        bool rewarded;  // through the reward of an advert
        std::optional<int> after;
        int usable;
    };
    const Case cases[] = {
        {"nothing stored", std::nullopt, 8, false, 2, 2},
        {"a reward", 3, 8, true, 4, 4},
        {"below the count", 7, 8, false, 8, 5},
        {"at the count", 8, 8, false, 8, 5},
        {"past the count", 9, 8, true, 9, 5},
        {"a smaller count", 2, 2, false, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetLevels(c.stored);
        OpenList();
        list->LevelCount = c.levelCount;
        // Whether anything is written shows in the file: it comes back with every change.
        std::filesystem::remove(engine::Prefs::FilePath());
        if (c.rewarded)
            list->OnRewarded();
        else
            list->UnLockLevel();
        EXPECT_EQ(Levels(), c.after);
        EXPECT_EQ(std::filesystem::exists(engine::Prefs::FilePath()), c.after != c.stored);
        EXPECT_EQ(usable(), c.usable);
        EXPECT_TRUE(usableFirst());
    }
}

TEST_F(LevelsManagersTest, OfferingAnAdvertDoesNothingAndALevelButtonLoadsItsScene) {
    SetLevels(2);
    OpenList();
    list->ShowAd();
    EXPECT_EQ(Levels(), 2);
    list->loadLevel(6);
    world.Frame();
    EXPECT_EQ(scene(), 6);
}

}  // namespace
