#include "gunmode/SelectCarGun.h"

#include "tests/gunmode/GunGarageWorld.h"

using namespace gun_test;

namespace {

using SelectCarGunTest = GunGarageWorld;

TEST_F(SelectCarGunTest, OpensOnTheChosenCarOrTheFirstWhenTheChosenLiesBeyondItsCars) {
    struct Case {
        int chosen, shown;
    };
    // The main garage has twelve cars, the gun garage four.
    const Case cases[] = {{0, 0}, {2, 2}, {3, 3}, {4, 0}, {11, 0}, {-1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        world.Restart();
        profile = CreateProfile();
        profile->openCars[2] = true;
        BAS_StaticVar::selectCar = c.chosen;
        display.clear();
        Open();
        EXPECT_EQ(SelectCarGun::i, c.shown);
        EXPECT_EQ(SelectCarGun::lenCar, kCars);
        EXPECT_EQ(Shown(), c.shown);
        // The controls follow the car shown, not what the scene left them at.
        const bool owned = c.shown == 0 || c.shown == 2;
        EXPECT_EQ(cars->Select->activeSelf(), owned);
        EXPECT_EQ(cars->Tuning->activeSelf(), owned);
        EXPECT_EQ(cars->Buy->activeSelf(), !owned);
        if (!owned) {
            EXPECT_EQ(cars->textPriceCar->text, std::to_string(1000 * (c.shown + 1)));
        }
    }
}

TEST_F(SelectCarGunTest, BrowsingGoesRoundAndShowsEachCarsControls) {
    profile->openCars[1] = true;
    Open();
    struct Step {
        bool next;
        int shown;
        bool owned;
        const char* price;  // shown for a car not owned
    };
    const Step steps[] = {
        {false, 3, false, "4000"},  // back from the first car: the last
        {true, 0, true, nullptr},   // on from the last: the first
        {true, 1, true, nullptr},  {true, 2, false, "3000"}, {false, 1, true, nullptr},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.shown);
        cars->nextCar(s.next);
        EXPECT_EQ(SelectCarGun::i, s.shown);
        EXPECT_EQ(Shown(), s.shown);
        EXPECT_EQ(cars->Select->activeSelf(), s.owned);
        EXPECT_EQ(cars->Tuning->activeSelf(), s.owned);
        EXPECT_EQ(cars->Buy->activeSelf(), !s.owned);
        if (s.price) {
            EXPECT_EQ(cars->textPriceCar->text, s.price);
        }
    }
}

TEST_F(SelectCarGunTest, BuyingTakesThePriceOnceAndKeepsTheCarInTheSaveFile) {
    struct Case {
        int money, car;
        bool alreadyOwned, bought;
        int rest;
    };
    const Case cases[] = {
        {10000, 3, false, true, 6000},
        {4000, 3, false, true, 0},       // the whole balance
        {3999, 3, false, false, 3999},   // one short: nothing changes
        {10000, 2, true, false, 10000},  // owned already: not sold again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.car) + " for " + std::to_string(c.money));
        world.Restart();
        profile = CreateProfile();
        profile->money = c.money;
        profile->openCars[c.car] = c.alreadyOwned;
        profile->Save();
        BAS_StaticVar::textMoney = money = world.Create("Money")->AddComponent<engine::Text>();
        money->text = "old";
        BAS_StaticVar::selectCar = c.car;
        display.clear();
        Open();
        const bool buyShown = cars->Buy->activeSelf();

        cars->BuyResult();
        EXPECT_EQ(profile->money, c.rest);
        EXPECT_EQ(profile->openCars[c.car], c.bought || c.alreadyOwned);
        EXPECT_EQ(money->text, c.bought ? std::to_string(c.rest) : "old");
        const PlayerData_Storage saved = Saved();
        EXPECT_EQ(saved.money, c.rest);
        EXPECT_EQ((*saved.openCars)[c.car], c.bought || c.alreadyOwned);
        if (c.bought) {
            EXPECT_TRUE(cars->Select->activeSelf());
            EXPECT_TRUE(cars->Tuning->activeSelf());
            EXPECT_FALSE(cars->Buy->activeSelf());
        } else {
            EXPECT_EQ(cars->Buy->activeSelf(), buyShown);
        }
    }
}

TEST_F(SelectCarGunTest, TheCarOnShowBecomesTheChosenCarAndCanBeHidden) {
    Open();
    cars->nextCar(true);
    cars->nextCar(true);
    EXPECT_EQ(BAS_StaticVar::selectCar, 0);
    cars->selectCar();
    EXPECT_EQ(BAS_StaticVar::selectCar, 2);
    cars->OnOff(false);
    EXPECT_EQ(Shown(), -1);
    cars->OnOff(true);
    EXPECT_EQ(Shown(), 2);
}

TEST_F(SelectCarGunTest, ScriptsReadTheCarOnShowAndWhetherItIsOwned) {
    Open();
    cars->nextCar(false);
    EXPECT_EQ(std::get<double>(*engine::ReadProbe(cars->sceneObject(), "SelectCarGun.i")), 3);
    EXPECT_EQ(std::get<double>(*engine::ReadProbe(cars->sceneObject(), "SelectCarGun.owned")), 0);
    cars->nextCar(true);
    EXPECT_EQ(std::get<double>(*engine::ReadProbe(cars->sceneObject(), "SelectCarGun.owned")), 1);
}

}  // namespace
