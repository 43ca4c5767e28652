/*
 * Follows a car's light kit from the profile into the garage and on into the level. The tests open
 * the garage at one car, after an optional change to the profile, then work the panel and compare
 * the kit objects, the live profile and the saved data. The level test drives the same car
 * afterwards, so a choice made in the garage has to reach it.
 */
#include "tuning/FlashLightTuning.h"

#include <gtest/gtest.h>

#include "tests/tuning/TuningTestWorld.h"

using namespace tuning_test;

namespace {

struct FlashLightTuningTest : ::testing::Test, TuningTestWorld {
    FlashLightTuning& panel() { return *shop.kits; }
};

// The garage stands at car 0, yet the kits of cars 1 and 3 must be right too: the flags also apply
// to cars not on display.
TEST_F(FlashLightTuningTest, TheGarageShowsTheKitsTheProfileHasFitted) {
    OpenAt(0, [](SaveManager& p) { p.FlashLights = {true, false, true, false, true, true}; });
    EXPECT_TRUE(garageCars[0].kit->activeSelf());
    EXPECT_FALSE(garageCars[1].kit->activeSelf());
    EXPECT_FALSE(garageCars[3].kit->activeSelf());
}

TEST_F(FlashLightTuningTest, FittingAndRemovingSavesAtOnceAndCostsNothing) {
    OpenAt(1, [](SaveManager& p) {
        p.money = 777;
        p.Save();
    });
    panel().OnTunPanelFlashLight();  // a new player's cars have the kit
    EXPECT_TRUE(shop.kitDel->activeSelf());
    EXPECT_FALSE(shop.kitAdd->activeSelf());

    panel().OffFlashLight();
    EXPECT_FALSE(garageCars[1].kit->activeSelf());
    // The live profile and the saved data are read separately, so a change that waited for some
    // later save would fail on the second.
    EXPECT_FALSE(profile().FlashLights[1]);
    EXPECT_FALSE((*Saved().FlashLights)[1]);
    EXPECT_FALSE(shop.kitDel->activeSelf());
    EXPECT_TRUE(shop.kitAdd->activeSelf());
    // Opening the panel picks its button from the fitted state, so after a removal it has to offer
    // adding again.
    panel().OnTunPanelFlashLight();
    EXPECT_TRUE(shop.kitAdd->activeSelf());

    panel().OnFlashLight();
    EXPECT_TRUE(garageCars[1].kit->activeSelf());
    EXPECT_TRUE((*Saved().FlashLights)[1]);
    EXPECT_TRUE(shop.kitDel->activeSelf());
    EXPECT_FALSE(shop.kitAdd->activeSelf());
    EXPECT_EQ(profile().money, 777);
    EXPECT_EQ(Saved().money, 777);
    EXPECT_TRUE(garageCars[0].kit->activeSelf());  // other cars' kits stay as they are
}

TEST_F(FlashLightTuningTest, ALevelCarCarriesItsKitOnlyWhenFitted) {
    for (bool fitted : {false, true}) {
        SCOPED_TRACE(fitted);
        OpenAt(3);
        fitted ? panel().OnFlashLight() : panel().OffFlashLight();
        DriveAt(3);
        SirenSystem& siren = *levelSiren();
        EXPECT_EQ(siren.sceneObject().activeSelf(), fitted);
        input->TapKey(engine::KeyCode::Q);
        world.Frames(2);  // down, then up
        // A kit off shows nothing, whatever is pressed; a fitted one flashes.
        EXPECT_EQ(Emission(kitAssets[3].blue), fitted ? Color::blue() : Color::black());
        // Flashing starts with blue, so red is dark in both cases this soon after Q.
        EXPECT_EQ(Emission(kitAssets[3].red), Color::black());
    }
}

}  // namespace
