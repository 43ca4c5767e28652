#include "levels/UILevelSelect.h"

#include <gtest/gtest.h>

#include "profile/LevelEntry.h"
#include "profile/StaticVar.h"
#include "tests/levels/ModeTestWorld.h"

using namespace level_test;

namespace {

constexpr int kHost = 1;
const engine::Color kOpen{0, 1, 0, 1};
const engine::Color kClosed{0.3f, 0.3f, 0.3f, 1};

// The chooser scene with six buttons, the profile having opened up to level index 7.
struct UILevelSelectTest : ModeTestWorld {
    Ref<UILevelSelect> chooser;

    UILevelSelectTest() {
        Open(5);
        profile->lvl = 7;
        chooser = world.Create("Chooser")->AddComponent<UILevelSelect>();
        chooser->open = kOpen;
        chooser->close = kClosed;
        for (int k = 0; k < 6; ++k) {
            auto button = world.Create("Button " + std::to_string(k));
            chooser->But.push_back(button->AddComponent<engine::Image>());
            chooser->butText.push_back(
                world.Create("Number", button)->AddComponent<engine::Text>());
        }
        world.Frame();
    }

    // The page as shown: each button's number, and whether it is open.
    void ExpectPage(int first, int openButtons) const {
        for (int k = 0; k < 6; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(chooser->butText[k]->text, std::to_string(first + k + 1));
            EXPECT_EQ(chooser->But[k]->color, k < openButtons ? kOpen : kClosed);
        }
    }
};

TEST_F(UILevelSelectTest, PagesOfSixShowTheOpenedLevels) {
    ExpectPage(0, 6);
    struct Step {
        bool next;
        int first, open;
    };
    const Step steps[] = {
        {false, 0, 6},                                 // nothing before the first page
        {true, 6, 2},                                  // 7 and 8 open, 9 to 12 closed
        {true, 12, 0},  {true, 18, 0}, {true, 18, 0},  // nothing after the page of 19 to 24
        {false, 12, 0}, {false, 6, 2},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.first);
        chooser->next(s.next);
        EXPECT_EQ(chooser->i, s.first);
        ExpectPage(s.first, s.open);
    }
}

TEST(UILevelSelect, AnOpenLevelOrTheRecordRunStartsInTheHostAClosedOneOnlyLogs) {
    struct Case {
        const char* name;
        int page, button;
        bool starts;
        int mode, level;
        const char* logged;
    };
    const Case cases[] = {
        {"the record run", 0, -1, true, 0, 3, nullptr},
        {"level index 2", 0, 2, true, 1, 2, "2"},
        {"the highest opened, 7", 6, 1, true, 1, 7, "7"},
        {"closed level index 8", 6, 2, false, 9, 3, "8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CaseWorld<UILevelSelectTest> t;
        StaticVar::mode = 9;
        StaticVar::lvl = 3;
        if (c.page) t.chooser->next(true);
        t.world.log().Clear();
        t.chooser->selectLvl(c.button);
        t.world.Frame();
        EXPECT_EQ(t.scene(), c.starts ? kHost : 5);
        EXPECT_EQ(StaticVar::mode, c.mode);
        EXPECT_EQ(StaticVar::lvl, c.level);
        EXPECT_EQ(LevelEntry::mode, c.starts ? LevelEntry::Mode::BusRun : LevelEntry::Mode::Drive);
        if (c.logged) {
            EXPECT_TRUE(t.world.log().Contains(c.logged));
        }
    }
}

// A profile that opened level index 7 in a chooser with four levels built: the buttons past
// the fourth show closed, and pressing one starts nothing.
TEST_F(UILevelSelectTest, LevelsPastTheBuiltOnesStayClosedHoweverFarTheProfileOpened) {
    chooser->builtLvl = 4;
    chooser->next(true);
    chooser->next(false);
    ExpectPage(0, 4);
    chooser->selectLvl(4);
    world.Frame();
    EXPECT_EQ(scene(), 5);
    chooser->selectLvl(3);
    world.Frame();
    EXPECT_EQ(scene(), kHost);
    EXPECT_EQ(StaticVar::lvl, 3);
}

TEST_F(UILevelSelectTest, BackGoesToTheGarage) {
    chooser->back();
    world.Frame();
    EXPECT_EQ(scene(), 0);
}

}  // namespace
