#include "tuning/TunPodveska.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/tuning/TuningTestWorld.h"

using namespace tuning_test;

namespace {

constexpr int kCar = 2;  // bounds: 0.3 highest, -0.2 lowest

struct TunPodveskaTest : ::testing::Test, TuningTestWorld {
    TunPodveska& panel() { return *shop.suspension; }
    Transform& body() { return garage.cars[kCar].body->transform(); }

    // The panel open on the car at kCar, whose stored height is `height`.
    void Open(float height, int money = 5000) {
        // The height is stored and saved before the garage opens, so the car already starts with
        // it.
        OpenAt(kCar, [&](SaveManager& p) {
            p.money = money;
            p.PosPodveska[kCar] = height;
            p.Save();
        });
        garage.selectCar->OpenTunPodveksa();
        shop.suspensionPanel->SetActive(true);
        panel().OnOffDiskTunMode(true);
    }
};

TEST_F(TunPodveskaTest, AStepMovesTheBodyWithinTheCarsBounds) {
    struct Case {
        float from;
        bool up;
        float to;
        bool offered;  // the body stands at another height than the stored one
    };
    const Case cases[] = {
        {0, true, 0.05f, true},      {0, false, -0.05f, true},       {0.25f, true, 0.3f, true},
        {0.28f, true, 0.28f, false}, {-0.18f, false, -0.18f, false}, {-0.18f, true, -0.13f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + (c.up ? " up" : " down"));
        Open(c.from);
        body().SetLocalPosition({0.1f, c.from, -0.2f});
        panel().UoDownBody(c.up);
        ExpectNear(body().localPosition(), {0.1f, c.to, -0.2f});
        EXPECT_EQ(shop.suspensionBuy->activeSelf(), c.offered);
    }
    // Back at the stored height after a step there and back: nothing to buy.
    Open(0);
    panel().UoDownBody(true);
    panel().UoDownBody(false);
    EXPECT_FALSE(shop.suspensionBuy->activeSelf());
}

TEST_F(TunPodveskaTest, StepByStepTheBodyReachesBothBoundsExactly) {
    Open(0);
    for (int s = 0; s < 20; ++s)
        panel().UoDownBody(true);
    EXPECT_EQ(body().localPosition().y, 0.3f);  // six steps of a float 0.05 overshoot it a hair
    for (int s = 0; s < 20; ++s)
        panel().UoDownBody(false);
    EXPECT_EQ(body().localPosition().y, -0.2f);
}

TEST_F(TunPodveskaTest, BuyingStoresANewHeightAndTheStoredOneIsNotForSale) {
    Open(0.1f);
    shop.suspensionBuy->SetActive(true);  // however the control came to show
    panel().BuyResult();
    EXPECT_EQ(profile().money, 5000);
    EXPECT_EQ(Saved().money, 5000);
    EXPECT_TRUE(shop.suspensionPanel->activeSelf());
    {
        constexpr int steps = 2;
        Open(0.1f);
        for (int s = 0; s < steps; ++s)
            panel().UoDownBody(false);
        panel().BuyResult();
        const float height = 0.1f - steps * kStep;
        EXPECT_NEAR(profile().PosPodveska[kCar], height, 1e-6f);
        EXPECT_EQ(profile().money, 4300);
        EXPECT_NEAR((*Saved().PosPodveska)[kCar], height, 1e-6f);
        EXPECT_EQ(Saved().money, 4300);
        EXPECT_FALSE(shop.suspensionPanel->activeSelf());
        EXPECT_TRUE(garage.tunPan->activeSelf());
        EXPECT_TRUE(garage.mainCamera->enabled());
        EXPECT_FALSE(shop.sideCamera->enabled());
        EXPECT_FALSE(shop.suspensionBuy->activeSelf());  // nothing differs any more
    }
}

TEST_F(TunPodveskaTest, TooLittleMoneyChangesNothingAndLeavingPutsTheBodyBack) {
    // One less than the price of 700, the closest amount that must be refused.
    Open(0.1f, 699);
    panel().UoDownBody(true);
    panel().BuyResult();
    EXPECT_EQ(profile().money, 699);
    EXPECT_FLOAT_EQ(profile().PosPodveska[kCar], 0.1f);
    EXPECT_FLOAT_EQ((*Saved().PosPodveska)[kCar], 0.1f);
    // A refused purchase keeps the previewed height, 0.1 + 0.05, and leaves the panel open for
    // another try.
    EXPECT_FLOAT_EQ(body().localPosition().y, 0.15f);
    EXPECT_TRUE(shop.suspensionPanel->activeSelf());

    panel().OnOffDiskTunMode(false);  // the back control
    // Switching the view off is a separate step from restoring the height, which this call does
    // from the profile.
    garage.selectCar->UpdateCarPodveska();
    EXPECT_FLOAT_EQ(body().localPosition().y, 0.1f);
}

TEST_F(TunPodveskaTest, TheSideViewReplacesTheGarageCamera) {
    Open(0);
    const Transform& side = shop.sideCamera->transform();
    ExpectNear(side.position(), {5, 0.6f, 0});
    EXPECT_NEAR(engine::Angle(side.rotation(), engine::Euler(0, 270, 0)), 0, 0.05f);
    EXPECT_TRUE(shop.sideCamera->enabled());
    EXPECT_FALSE(garage.mainCamera->enabled());
    // Both the camera component and its scene object are switched off, so both have to come back
    // when the side view ends.
    EXPECT_FALSE(garage.mainCamera->sceneObject().activeSelf());
    panel().OnOffDiskTunMode(false);
    EXPECT_FALSE(shop.sideCamera->enabled());
    EXPECT_TRUE(garage.mainCamera->enabled());
    EXPECT_TRUE(garage.mainCamera->sceneObject().activeSelf());
}

TEST_F(TunPodveskaTest, TheMoneyControlSetsTheMoneyAndSaves) {
    Open(0, 123);
    panel().addMon();
    // The amount replaces the old money; adding it to 123 would give 100123.
    EXPECT_EQ(profile().money, 100000);
    EXPECT_EQ(Saved().money, 100000);
}

}  // namespace
