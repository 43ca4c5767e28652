#include "content/props/ScreenNotice.h"

#include <gtest/gtest.h>

#include "platform/storage/DataFolder.h"
#include "platform/storage/Prefs.h"
#include "platform/storage/Saving.h"
#include "tests/content/SceneTestGame.h"

namespace {

std::string Shown() {
    auto panel = SceneTestGame::At("Notice/Panel");
    if (!panel || !panel->activeInHierarchy()) return "";
    return SceneTestGame::At("Notice/Panel/Text")->GetComponent<engine::Text>()->text;
}

// The garage tells the player, once a run, that progress cannot be saved and why.
TEST(ScreenNotice, TheGarageSaysOnceThatProgressCannotBeSavedAndWhy) {
    struct Case {
        const char* name;
        bool readOnly;  // else another game holds the folder
        const char* why;
    };
    const Case cases[] = {
        {"a folder nothing can be written in", true,
         "Progress cannot be saved: cannot create a temporary file in /sys: Permission denied"},
        {"another game on the folder", false,
         "Progress cannot be saved: another game is using the data folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneTestGame game;
        if (c.readOnly) {
            engine::DataFolder::SetPath("/sys");
            engine::Prefs::Open("/sys");
        } else {
            engine::Saving::Refuse("another game is using the data folder");
        }
        game.Open(content::BuildIndex::Garage);  // a new player's profile, not saved
        game.world.Frame();
        EXPECT_EQ(Shown(), c.why);

        game.world.Advance(9);  // a few seconds on, it goes by itself
        EXPECT_EQ(Shown(), "");
        SceneTestGame::Click("Canvas/Garage/AddMoney");  // a save that fails again
        game.Open(content::BuildIndex::Garage);          // and a later visit
        game.world.Frame();
        EXPECT_EQ(Shown(), "") << "told once";
        engine::Saving::Refuse(std::nullopt);
    }
}

TEST(ScreenNotice, ClosesWhenAskedAndShowsNothingWhileAllIsWell) {
    SceneTestGame game;
    game.Open(content::BuildIndex::Garage);
    game.world.Frame();
    EXPECT_EQ(Shown(), "");

    engine::Saving::Report("a full disk");
    game.world.Frame();
    EXPECT_EQ(Shown(), "Progress cannot be saved: a full disk");
    SceneTestGame::Click("Notice/Panel/Close");
    EXPECT_EQ(Shown(), "");
}

}  // namespace
