#include "tuning/TunSticker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tuning/TuningTestWorld.h"

using namespace tuning_test;

namespace {

// The values UseMode takes: the same number given to changeStick means a different material under
// each.
constexpr int kSticker = 0, kFlag = 1;
constexpr int kCar = 1;

struct TunStickerTest : ::testing::Test, TuningTestWorld {
    TunSticker& panel() { return *garage.tunSticker; }
    // Returns the renderer's own list by reference, so a later call sees the slots as they are at
    // that moment.
    const std::vector<MaterialPtr>& hood() { return garage.cars[kCar].hood->sharedMaterials; }
    const std::vector<MaterialPtr>& glass() { return garage.cars[kCar].glass->sharedMaterials; }

    // The panel open on `mode` for the car at position kCar, with `money` to spend.
    void Open(int mode, int money = 5000, const std::function<void(SaveManager&)>& look = {}) {
        OpenAt(kCar, [&](SaveManager& p) {
            p.money = money;
            // These two numbers stand for a bare car: sticker 8 shows the body paint and flag 15
            // the plain glass.
            p.StickerAutoHood[kCar] = 8;
            p.StickerAutoGlass[kCar] = 15;
            // Runs after the defaults so that it can replace them. The check is needed because
            // calling an empty std::function throws.
            if (look) look(p);
            p.Save();
        });
        panel().OnStick();
        panel().UseMode(mode);
    }
};

TEST_F(TunStickerTest, ChoosingPutsTheMaterialOfTheNumberInItsSlot) {
    const CarAssets& a = assets[kCar];
    struct Case {
        int mode, number;
        MaterialPtr hood, glass;  // the bonnet's sticker slot, the window's flag slot
        bool offered;             // not the stored 8 (bonnet) or 15 (window)
    };
    const Case cases[] = {
        {kSticker, 3, stickers[3], a.glass, true}, {kSticker, 7, stickers[7], a.glass, true},
        {kSticker, 8, a.paint, a.glass, false},    {kFlag, 0, a.paint, flags[0], true},
        {kFlag, 8, a.paint, flags[8], true},       {kFlag, 14, a.paint, flags[14], true},
        {kFlag, 15, a.paint, a.glass, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + ": " + std::to_string(c.number));
        Open(c.mode);
        EXPECT_EQ(shop.stickList->activeSelf(), c.mode == kSticker);
        EXPECT_EQ(shop.flagList->activeSelf(), c.mode == kFlag);
        EXPECT_TRUE(shop.stickPanel->activeSelf());
        panel().changeStick(c.number);
        EXPECT_EQ(hood(), (std::vector{a.trim, c.hood}));
        EXPECT_EQ(glass(), (std::vector{c.glass, a.trim}));
        EXPECT_EQ(shop.stickBuy->activeSelf(), c.offered);
    }
}

TEST_F(TunStickerTest, AnyNumberOfTriesCostsTheListsPriceOnceAndStoresTheLast) {
    struct Case {
        int mode;
        std::vector<int> tries;
        int price;
        int hood, glass;  // stored afterwards
    };
    // The stored ones (8, 15) chosen last are not for sale.
    const Case cases[] = {
        {kSticker, {3, 5, 8}, 0, 8, 15},
        {kSticker, {2}, 200, 2, 15},
        {kFlag, {4, 15, 9}, 250, 8, 9},
        {kFlag, {15}, 0, 8, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Open(c.mode);
        for (int n : c.tries)
            panel().changeStick(n);
        panel().BuyResult();
        const SaveManager& p = profile();
        EXPECT_EQ(p.money, 5000 - c.price);
        EXPECT_EQ(p.StickerAutoHood[kCar], c.hood);
        EXPECT_EQ(p.StickerAutoGlass[kCar], c.glass);
        const PlayerData_Storage saved = Saved();
        EXPECT_EQ(saved.money, p.money);
        EXPECT_EQ((*saved.StickerAutoHood)[kCar], c.hood);
        EXPECT_EQ((*saved.StickerAutoGlass)[kCar], c.glass);
        EXPECT_EQ(shop.stickPanel->activeSelf(), c.price == 0);
        EXPECT_EQ(shop.stickBuy->activeSelf(), c.price != 0);  // the buy button keeps its state
    }
    // Sticker 8 chosen: the bonnet shows the body paint.
    EXPECT_EQ(hood(), (std::vector{assets[kCar].trim, assets[kCar].paint}));
}

TEST_F(TunStickerTest, TooLittleMoneyChangesNothingAndLeavingShowsTheStoredOnesAgain) {
    // The money is one short of the sticker price, and both stored numbers show a real material,
    // so putting them back can be told from clearing the slots.
    Open(kSticker, 199, [](SaveManager& p) {
        p.StickerAutoHood[kCar] = 2;
        p.StickerAutoGlass[kCar] = 6;
    });
    panel().changeStick(5);
    panel().BuyResult();
    EXPECT_EQ(profile().money, 199);
    EXPECT_EQ(profile().StickerAutoHood[kCar], 2);
    EXPECT_EQ((*Saved().StickerAutoHood)[kCar], 2);
    EXPECT_EQ(hood()[1], stickers[5]);  // the preview and the panel stay
    EXPECT_TRUE(shop.stickPanel->activeSelf());

    // Previews on both lists are now unpaid, and the single UpdateSticker call has to undo both.
    panel().UseMode(kFlag);
    panel().changeStick(11);
    garage.selectCar->UpdateSticker();  // the back control
    EXPECT_EQ(hood()[1], stickers[2]);
    EXPECT_EQ(glass()[0], flags[6]);
}

TEST_F(TunStickerTest, AnOpeningWithNothingChosenStoresNothing) {
    Open(kFlag);
    panel().changeStick(12);
    panel().BuyResult();
    // The buy button still shows; the sticker list opens and buy is pressed at once.
    panel().UseMode(kSticker);
    // Switching lists must drop the earlier choice. Otherwise 12 would be stored as a sticker and
    // the money would fall from 4750 to 4550.
    panel().BuyResult();
    const SaveManager& p = profile();
    EXPECT_EQ(p.StickerAutoGlass[kCar], 12);
    EXPECT_EQ(p.StickerAutoHood[kCar], 8);  // not the flag's number
    EXPECT_EQ((*Saved().StickerAutoHood)[kCar], 8);
    EXPECT_EQ(p.money, 4750);
    garage.selectCar->UpdateSticker();
    EXPECT_EQ(hood()[1], assets[kCar].paint);
}

}  // namespace
