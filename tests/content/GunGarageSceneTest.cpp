// The gun garage as the game builds it: reached from the main garage's choice of drive and
// left back to it; the car on show with the controls its ownership asks for, bought with the
// money the main garage shares; the weapon panel's pages showing each weapon's model, name,
// bars and price, a weapon bought and fitted and the display car then wearing it; the
// arena chooser taking the car on show into the arena pressed.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "content/gunmode/Arenas.h"
#include "content/gunmode/ArmedCars.h"
#include "content/gunmode/Armory.h"
#include "gunmode/Level.h"
#include "gunmode/OnOffGunUI.h"
#include "gunmode/SelectCarGun.h"
#include "gunmode/SelectGun.h"
#include "gunmode/StartGameGun.h"
#include "gunmode/StaticVarGun.h"
#include "platform/graphics/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/BAS_StaticVar.h"
#include "tests/content/SceneTestGame.h"

using content::ArmedCars;
using content::Armory;
using content::BuildIndex;
using engine::Ref;
using engine::SceneObject;

namespace {

constexpr int kCars = ArmedCars::kCarCount;

struct GunGarageSceneTest : ::testing::Test, SceneTestGame {
    // The gun garage entered as a player enters it: the main garage's Play, then Gun mode.
    void Enter() {
        Open(BuildIndex::Garage);
        Click("Canvas/Garage/Actions/Play");
        Click("Canvas/Levels/Gun mode");
        world.Frame();
        ASSERT_EQ(scene(), BuildIndex::GunGarage);
        world.Frame();
    }

    static SelectCarGun& Browser() { return *At("Gun Garage")->GetComponent<SelectCarGun>(); }
    static SelectGun& Panel() { return *At("Gun Garage")->GetComponent<SelectGun>(); }
    static bool Shown(std::string_view path) { return At(path)->activeInHierarchy(); }
    static std::string Text(std::string_view path) {
        return At(path)->GetComponent<engine::Text>()->text;
    }
    static const engine::Camera* MainCamera() { return engine::Camera::main().get(); }

    // The only display car shown is car `car`.
    static void ExpectOnShow(int car) {
        const SelectCarGun& b = Browser();
        ASSERT_EQ(b.cars.size(), size_t(kCars));
        for (int k = 0; k < kCars; ++k)
            EXPECT_EQ(b.cars[size_t(k)]->activeSelf(), k == car) << "car " << k;
    }

    // The fitted gun and pods that display car `car` shows.
    static int ShownIndex(const std::vector<Ref<SceneObject>>& models) {
        int shown = -1;
        for (size_t k = 0; k < models.size(); ++k)
            if (models[k]->activeSelf()) {
                if (shown >= 0) return -2;  // more than one
                shown = int(k);
            }
        return shown;
    }
};

TEST_F(GunGarageSceneTest, IsReachedFromTheChoiceOfDriveAndBackReturnsToTheMainGarage) {
    Enter();
    EXPECT_TRUE(Shown("Canvas/GunGarage"));
    EXPECT_FALSE(Shown("Canvas/Weapons"));
    EXPECT_FALSE(Shown("Canvas/Arenas"));
    EXPECT_EQ(MainCamera(), At("Garage Camera")->GetComponent<engine::Camera>().get());
    EXPECT_EQ(Text("Canvas/Money"), std::to_string(profile().money));
    ExpectOnShow(0);
    Click("Canvas/GunGarage/Back");
    world.Frame();
    EXPECT_EQ(scene(), BuildIndex::Garage);
    EXPECT_TRUE(Shown("Canvas/Garage"));
}

// Stepping through the cars, each owned or not: a car not owned offers Buy with its price,
// an owned one Play and Tuning; the arrows go round at both ends.
TEST_F(GunGarageSceneTest, TheCarOnShowHasTheControlsItsOwnershipAsks) {
    Open(BuildIndex::Garage);
    profile().openCars.at(3) = true;
    Open(BuildIndex::GunGarage);
    SelectCarGun& b = Browser();
    ASSERT_EQ(b.priceCar.size(), size_t(kCars));
    for (int k = 0; k < kCars; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(SelectCarGun::i, k);
        ExpectOnShow(k);
        const bool owned = k == 0 || k == 3;
        EXPECT_EQ(Shown("Canvas/GunGarage/Buy"), !owned);
        EXPECT_EQ(Shown("Canvas/GunGarage/Select"), owned);
        EXPECT_EQ(Shown("Canvas/GunGarage/Tuning"), owned);
        if (!owned) {
            EXPECT_EQ(b.textPriceCar->text, std::to_string(ArmedCars::Price(k)));
        }
        Click("Canvas/GunGarage/Next");
    }
    EXPECT_EQ(SelectCarGun::i, 0);  // round from the last to the first
    Click("Canvas/GunGarage/Previous");
    EXPECT_EQ(SelectCarGun::i, kCars - 1);
    ExpectOnShow(kCars - 1);
}

// The gun garage spends the profile's money, which the main garage shows and sells from:
// a car bought here is owned there, and Tuning takes it to the main garage, chosen and on show.
TEST_F(GunGarageSceneTest, ACarBoughtWithTheSharedMoneyIsOwnedInTheMainGarage) {
    Enter();
    const int price = ArmedCars::Price(2);
    profile().money = price - 1;
    Click("Canvas/GunGarage/Next");
    Click("Canvas/GunGarage/Next");
    Click("Canvas/GunGarage/Buy");  // refused: one coin short
    EXPECT_FALSE(profile().openCars.at(2));
    EXPECT_TRUE(Shown("Canvas/GunGarage/Buy"));
    EXPECT_EQ(profile().money, price - 1);

    profile().money = price + 250;
    Click("Canvas/GunGarage/Buy");
    EXPECT_TRUE(profile().openCars.at(2));
    EXPECT_EQ(profile().money, 250);
    EXPECT_EQ(Text("Canvas/Money"), "250");
    EXPECT_FALSE(Shown("Canvas/GunGarage/Buy"));
    EXPECT_TRUE(Shown("Canvas/GunGarage/Select"));
    EXPECT_TRUE(Shown("Canvas/GunGarage/Tuning"));

    Click("Canvas/GunGarage/Tuning");
    world.Frame();
    ASSERT_EQ(scene(), BuildIndex::Garage);
    world.Frame();
    EXPECT_EQ(BAS_StaticVar::selectCar, 2);
    ASSERT_TRUE(catalogue().cars.at(2)->activeSelf());  // on show, to be tuned
    EXPECT_TRUE(Shown("Canvas/Garage/Actions/Select"));
    EXPECT_FALSE(Shown("Canvas/Garage/Actions/Buy"));
    EXPECT_EQ(Text("Canvas/Garage/Money"), "250");
}

// Each page of the weapon panel, weapon by weapon: the model on the stand, the name and the
// bars are that weapon's, Buy shows its price until it is owned, and the garage's own UI,
// view and car are away while the panel shows.
TEST_F(GunGarageSceneTest, TheWeaponPagesShowEachWeaponsModelNameBarsAndPrice) {
    Enter();
    const SelectGun& p = Panel();
    const auto weaponView = At("Weapon Camera")->GetComponent<engine::Camera>();
    const auto garageView = At("Garage Camera")->GetComponent<engine::Camera>();
    struct Page {
        const char* button;
        const char* stats;
        const char* other;
        const std::vector<Ref<SceneObject>>& models;
        std::vector<std::string> names;
        std::vector<float> speed, damage, aim;
        std::vector<int> price;
    };
    const Page pages[] = {
        {"Guns",
         "GunStats",
         "Rockets",
         p.Guns,
         Armory::NameG(),
         Armory::SpeedG(),
         Armory::DamageG(),
         {},
         Armory::PriceG()},
        {"Rockets", "RocketStats", "Guns", p.Rockets, Armory::Name(), Armory::Speed(),
         Armory::Damage(), Armory::Aim(), Armory::PriceR()},
    };
    for (const Page& page : pages) {
        SCOPED_TRACE(page.button);
        Click(std::string("Canvas/GunGarage/") + page.button);
        EXPECT_FALSE(Shown("Canvas/GunGarage"));
        EXPECT_TRUE(Shown("Canvas/Weapons"));
        EXPECT_TRUE(Shown(std::string("Canvas/Weapons/Window/") + page.button));
        EXPECT_FALSE(Shown(std::string("Canvas/Weapons/Window/") + page.other));
        const std::string stats = std::string("Canvas/Weapons/Window/") + page.stats;
        EXPECT_TRUE(Shown(stats));
        EXPECT_EQ(MainCamera(), weaponView.get());
        ExpectOnShow(-1);  // the car waits for the panel to close
        ASSERT_EQ(page.models.size(), size_t(6));
        for (int k = 0; k < 6; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(ShownIndex(page.models), k);
            EXPECT_EQ(Text(stats + "/Name"), page.names[size_t(k)]);
            const auto fill = [&](const char* bar) {
                return At(stats + "/" + bar + "/Fill")->GetComponent<engine::Image>()->fillAmount();
            };
            EXPECT_FLOAT_EQ(fill("Speed"), page.speed[size_t(k)]);
            EXPECT_FLOAT_EQ(fill("Damage"), page.damage[size_t(k)]);
            if (!page.aim.empty()) {
                EXPECT_FLOAT_EQ(fill("Aim"), page.aim[size_t(k)]);
            }
            const bool owned = k == 0;  // a new player owns the starters
            EXPECT_EQ(Shown("Canvas/Weapons/Window/Buy"), !owned);
            EXPECT_EQ(Shown("Canvas/Weapons/Window/Select"), owned);
            if (!owned) {
                EXPECT_EQ(p.priceText->text, std::to_string(page.price[size_t(k)]));
            }
            Click(std::string("Canvas/Weapons/Window/") + page.button + "/Next");
        }
        EXPECT_EQ(ShownIndex(page.models), 0);  // round to the first
        Click(std::string("Canvas/Weapons/Window/") + page.button + "/Previous");
        EXPECT_EQ(ShownIndex(page.models), 5);
        Click("Canvas/Weapons/Window/Back");
        EXPECT_TRUE(Shown("Canvas/GunGarage"));
        EXPECT_FALSE(Shown("Canvas/Weapons"));
        EXPECT_FALSE(Shown(stats));
        EXPECT_EQ(MainCamera(), garageView.get());
        ExpectOnShow(0);
    }
}

// A gun and a rocket kind bought on their pages and fitted to the car on show: the profile
// keeps them for that car, the display car wears them once the panel closes, and the other
// cars keep their own.
TEST_F(GunGarageSceneTest, AWeaponBoughtAndFittedShowsOnTheDisplayCar) {
    Open(BuildIndex::Garage);
    profile().openCars.at(1) = true;
    Enter();
    Click("Canvas/GunGarage/Next");
    ASSERT_EQ(SelectCarGun::i, 1);
    const int gunPrice = Armory::PriceG().at(2), rocketPrice = Armory::PriceR().at(3);
    profile().money = gunPrice + rocketPrice + 10;

    Click("Canvas/GunGarage/Guns");
    Click("Canvas/Weapons/Window/Guns/Next");
    Click("Canvas/Weapons/Window/Guns/Next");
    Click("Canvas/Weapons/Window/Buy");
    EXPECT_TRUE(profile().OpenGun.at(2));
    EXPECT_EQ(profile().money, rocketPrice + 10);
    Click("Canvas/Weapons/Window/Select");
    EXPECT_EQ(profile().Gun.at(1), 2);
    EXPECT_TRUE(Shown("Canvas/GunGarage"));
    EXPECT_FALSE(Shown("Canvas/Weapons"));

    Click("Canvas/GunGarage/Rockets");
    for (int k = 0; k < 3; ++k)
        Click("Canvas/Weapons/Window/Rockets/Next");
    Click("Canvas/Weapons/Window/Buy");
    EXPECT_TRUE(profile().OpenRocket.at(3));
    EXPECT_EQ(profile().money, 10);
    Click("Canvas/Weapons/Window/Select");
    EXPECT_EQ(profile().RocketsTypeAuto.at(1), 4);  // rocket index 3 is kind 4

    const OnOffGunUI& fitted = *Browser().cars.at(1)->GetComponent<OnOffGunUI>();
    EXPECT_EQ(ShownIndex(fitted.guns), 2);
    EXPECT_EQ(ShownIndex(fitted.rocketsR), 3);
    EXPECT_EQ(ShownIndex(fitted.rocketsL), 3);
    ExpectOnShow(1);
    // Car 0 keeps the starter gun.
    Click("Canvas/GunGarage/Previous");
    const OnOffGunUI& first = *Browser().cars.at(0)->GetComponent<OnOffGunUI>();
    EXPECT_EQ(ShownIndex(first.guns), 0);
    EXPECT_EQ(profile().Gun.at(0), 0);
}

// The chosen car of the main garage may be one the gun garage does not have.
TEST_F(GunGarageSceneTest, AChosenCarBeyondTheGunGaragesCarsOpensOnTheFirst) {
    Open(BuildIndex::Garage);
    for (int chosen : {kCars, 9, -1}) {
        SCOPED_TRACE(chosen);
        BAS_StaticVar::selectCar = chosen;
        Open(BuildIndex::GunGarage);
        EXPECT_EQ(SelectCarGun::i, 0);
        ExpectOnShow(0);
        EXPECT_TRUE(Shown("Canvas/GunGarage/Select"));
    }
    BAS_StaticVar::selectCar = 0;
}

// Play opens the arena chooser over the garage; each arena's button shows what it pays and
// takes the car on show into that arena.
TEST_F(GunGarageSceneTest, AnArenaButtonPlaysThatArenaWithTheCarOnShow) {
    Open(BuildIndex::Garage);
    profile().openCars.at(4) = true;
    Open(BuildIndex::GunGarage);
    for (int k = 0; k < content::Arenas::kCount; ++k) {
        SCOPED_TRACE(k);
        BAS_StaticVar::selectCar = 0;
        while (SelectCarGun::i != 4)
            Click("Canvas/GunGarage/Next");
        Click("Canvas/GunGarage/Select");
        EXPECT_FALSE(Shown("Canvas/GunGarage"));
        EXPECT_TRUE(Shown("Canvas/Arenas"));
        const std::string button = "Canvas/Arenas/Arena " + std::to_string(k + 1);
        EXPECT_NE(
            Text(button + "/Label").find("+" + std::to_string(Level::Rewards().at(size_t(k)))),
            std::string::npos)
            << Text(button + "/Label");
        if (k == 0) {  // Back closes the chooser
            Click("Canvas/Arenas/Back");
            EXPECT_TRUE(Shown("Canvas/GunGarage"));
            EXPECT_FALSE(Shown("Canvas/Arenas"));
            Click("Canvas/GunGarage/Select");
        }
        Click(button);
        world.Frame();
        ASSERT_EQ(scene(), BuildIndex::GunLevel);
        EXPECT_EQ(StaticVarGun::selectLvl, k);
        EXPECT_EQ(BAS_StaticVar::selectCar, 4);
        world.Frame();
        EXPECT_EQ(At("Set-up")->GetComponent<StartGameGun>()->iCar, 4);
        Open(BuildIndex::GunGarage);
    }
}

}  // namespace
