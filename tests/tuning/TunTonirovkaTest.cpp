/*
 * Checks the window tint panel, where moving the slider changes the glass at once and buying
 * stores the value. Open stores a tint of 0.3, opens the garage and then activates the panel. The
 * slider's value ends up as the alpha of the glass colour, BuyResult writes it to the profile and
 * saves, and UpdateCarTonirovka brings the stored tint back after leaving.
 */
#include "tuning/TunTonirovka.h"

#include <gtest/gtest.h>

#include "tests/tuning/TuningTestWorld.h"

using namespace tuning_test;

namespace {

constexpr int kCar = 5;

struct TunTonirovkaTest : ::testing::Test, TuningTestWorld {
    TunTonirovka& panel() { return *shop.tint; }
    // The tint is set on the car's shared glass material, so the tests can read it here without
    // going through a renderer.
    const MaterialPtr& glass() { return assets[kCar].glass; }

    // The tint panel opened on the car at kCar, whose stored tint is 0.3.
    void Open(int money = 5000) {
        OpenAt(kCar, [&](SaveManager& p) {
            p.money = money;
            p.Tonirovka[kCar] = 0.3f;
            p.Save();
        });
        shop.tintPanel->SetActive(true);
    }
};

TEST_F(TunTonirovkaTest, TheSliderPreviewsTheTintAndBuyingStoresWhatTheGlassShows) {
    Open();
    EXPECT_FLOAT_EQ(shop.tintSlider->value(), 0.3f);
    EXPECT_FALSE(shop.tintBuy->activeSelf());  // opening is no change
    shop.tintSlider->SetValue(0.8f);
    EXPECT_TRUE(shop.tintBuy->activeSelf());
    // The slider value becomes the alpha of a black colour: 0.8 makes the glass darker than the
    // stored 0.3.
    EXPECT_EQ(glass()->color(), (Color{0, 0, 0, 0.8f}));

    panel().BuyResult();
    EXPECT_FLOAT_EQ(profile().Tonirovka[kCar], 0.8f);
    // 5000 less the tint price of 350.
    EXPECT_EQ(profile().money, 4650);
    EXPECT_FLOAT_EQ((*Saved().Tonirovka)[kCar], 0.8f);
    EXPECT_EQ(Saved().money, 4650);
    EXPECT_FALSE(shop.tintBuy->activeSelf());
    EXPECT_FALSE(shop.tintPanel->activeSelf());
    EXPECT_TRUE(garage.tunPan->activeSelf());

    // A closed panel's slider tints nothing.
    shop.tintSlider->SetValue(0.1f);
    EXPECT_EQ(glass()->color(), (Color{0, 0, 0, 0.8f}));
}

TEST_F(TunTonirovkaTest, TooLittleMoneyChangesNothingAndLeavingShowsTheStoredTint) {
    // One short of the price of 350, so the purchase is refused while the preview at 0.9 stays.
    Open(349);
    shop.tintSlider->SetValue(0.9f);
    panel().BuyResult();
    EXPECT_EQ(profile().money, 349);
    EXPECT_FLOAT_EQ(profile().Tonirovka[kCar], 0.3f);
    EXPECT_FLOAT_EQ((*Saved().Tonirovka)[kCar], 0.3f);
    EXPECT_EQ(glass()->color(), (Color{0, 0, 0, 0.9f}));
    EXPECT_TRUE(shop.tintPanel->activeSelf());

    shop.tintPanel->SetActive(false);  // the back control
    // Closing the panel does not undo the preview by itself; this call does.
    garage.selectCar->UpdateCarTonirovka();
    EXPECT_EQ(glass()->color(), (Color{0, 0, 0, 0.3f}));
}

}  // namespace
