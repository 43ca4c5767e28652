// The tuning menu's entries and its back action.
#include <gtest/gtest.h>

#include "tests/tuning/TuningTestWorld.h"
#include "tuning/OnOffTuning.h"
#include "tuning/SetStickFlagUI.h"
#include "tuning/SetTun.h"

using namespace tuning_test;

namespace {

// The fixture's cars 0, 1 and 3 carry a roof kit.
TEST(TuningMenu, EntriesShowOnlyForCarsThatTakeWhatTheyChange) {
    GarageOptions options;
    options.noSticker = {7, 9};
    options.noFlag = {8, 9};
    TuningTestWorld w(options);
    struct Case {
        int at;
        bool sticker, flag, kit;
    };
    const Case cases[] = {{1, true, true, true},    {3, true, true, true},
                          {7, false, true, false},  {8, true, false, false},
                          {9, false, false, false}, {0, true, true, true}};
    w.OpenAt(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        SelectCar::i = c.at;  // each opening follows the car on show
        w.shop.tuningMenu->SetActive(true);
        w.shop.stickerMenu->SetActive(true);
        EXPECT_EQ(w.shop.stickEntry->activeSelf(), c.sticker);
        EXPECT_EQ(w.shop.flagEntry->activeSelf(), c.flag);
        EXPECT_EQ(w.shop.menuEntries[4]->activeSelf(), c.sticker || c.flag);
        EXPECT_EQ(w.shop.menuEntries[7]->activeSelf(), c.kit);
        EXPECT_TRUE(w.shop.menuEntries[3]->activeSelf());
        w.shop.tuningMenu->SetActive(false);
        w.shop.stickerMenu->SetActive(false);
    }
}

TEST(TuningMenu, BackReturnsToThePanelTheMenuWasOpenedFrom) {
    TuningTestWorld w;
    w.OpenAt(0);
    OnOffTuning& back = *w.shop.back;
    // Mode 2 means the menu was opened from the car panel and mode 0 from the main panel.
    back.OnMode(2);
    back.BackModeTun();
    EXPECT_TRUE(w.shop.carPanel->activeSelf());
    EXPECT_FALSE(w.shop.mainPanel->activeSelf());
    // Hidden by hand, so the second half can tell that going back opens the main panel alone.
    w.shop.carPanel->SetActive(false);
    back.OnMode(0);
    back.BackModeTun();
    EXPECT_TRUE(w.shop.mainPanel->activeSelf());
    EXPECT_FALSE(w.shop.carPanel->activeSelf());
}

}  // namespace
