#include "tuning/WheelChange.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/garage/GarageTestWorld.h"

using namespace garage_test;

namespace {

struct WheelChangeTest : ::testing::Test, GarageTestWorld {
    WheelChange& panel() { return *garage.wheelChange; }

    // The garage at car `car` with the wheel panel open on it.
    void OpenPanel(int car, const std::function<void(SaveManager&)>& look = {}) {
        // Set before the garage opens, so that it comes up on this car.
        SelectCar::i = car;
        OpenGarage(look);
        BAS_StaticVar::textMoney = garage.money;
        panel().OnOffDiskTunMode(true);
    }
    // Runs steps such as "W3 C W0": W<j> fits wheel j, C picks a colour.
    void Play(const std::string& steps) {
        std::istringstream in(steps);
        std::string step;
        while (in >> step) {
            if (step[0] == 'W')
                panel().changeWheel(std::stoi(step.substr(1)));
            else
                panel().OnColorChanged({0.3f, 0.6f, 0.9f, 1});
        }
    }
};

TEST_F(WheelChangeTest, ACustomWheelTakesTheStockWheelsPlaces) {
    for (int car : {2, 10}) {  // four wheels on scaled hubs; six wheels
        SCOPED_TRACE(car);
        OpenPanel(car);
        panel().changeWheel(3);
        ExpectCustomWheels(car, 3);
    }
}

TEST_F(WheelChangeTest, ChangingFromOneCustomWheelToAnotherHidesAllSixOfTheFirst) {
    OpenPanel(1);
    panel().changeWheel(2);
    // Car 1 has four wheels, so fitting alone would not need this one. Switching it on by hand
    // shows that the change hides the whole set and not just the corners the car uses.
    garage.custom[2][kRR2]->SetActive(true);  // whatever the car's axle count
    panel().changeWheel(5);
    for (int c = 0; c < 6; ++c)
        EXPECT_FALSE(garage.custom[2][c]->activeSelf()) << kCornerNames[c];
    ExpectCustomWheels(1, 5);
}

TEST_F(WheelChangeTest, StockWheelsComeBackAndAreNoChangeOnACarThatHasThem) {
    OpenPanel(1);
    garage.cars[1].wheel[kFL]->SetActive(false);
    panel().changeWheel(0);
    for (int c = 0; c < 4; ++c)
        EXPECT_TRUE(garage.cars[1].wheel[c]->activeSelf());
    EXPECT_EQ(garage.wheelPrice->text, "0");

    panel().changeWheel(4);
    panel().changeWheel(0);
    for (int c = 0; c < 4; ++c)
        EXPECT_TRUE(garage.cars[1].wheel[c]->activeSelf());
    for (int c = 0; c < 6; ++c)
        EXPECT_FALSE(garage.custom[4][c]->activeSelf());
}

TEST_F(WheelChangeTest, TheWheelAlreadyFittedChangesNothingAndIsNotForSale) {
    OpenPanel(3, [](SaveManager& p) { p.iWheelAuto[3] = 6; });
    const Vector3 aside = garage.custom[6][kFR]->transform().position() + Vector3{0, 1, 0};
    garage.custom[6][kFR]->transform().SetPosition(aside);
    panel().changeWheel(6);
    panel().OnOffButBuy();
    ExpectNear(garage.custom[6][kFR]->transform().position(), aside);
    EXPECT_EQ(garage.wheelPrice->text, "0");
    EXPECT_FALSE(garage.wheelBuy->activeSelf());
}

TEST_F(WheelChangeTest, OneVisitChargesEachKindOfChangeOnce) {
    struct Case {
        const char* steps;
        const char* price;
    };
    const Case cases[] = {
        {"W3", "400"},    {"W3 W4 W0", "0"}, {"W0", "0"},          {"C", "150"},
        {"C C C", "150"}, {"W3 C", "550"},   {"C W3 W3 C", "550"}, {"C W0", "150"},
    };
    OpenPanel(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        garage.selectCar->UpdateCar();  // leaving the panel clears what was pending
        garage.wheelPrice->text.clear();
        Play(c.steps);
        EXPECT_EQ(garage.wheelPrice->text, c.price);
    }
}

TEST_F(WheelChangeTest, APickedColourPaintsTheFittedRimsAndShowsTheBuyButton) {
    OpenPanel(5);
    // The picker reports the change to the panel by itself, and the alpha of 0.5 must reach the
    // rim too.
    garage.rimPicker->SetColor({0.2f, 0.4f, 0.6f, 0.5f});
    EXPECT_EQ(assets[5].stockRim->color(), (engine::Color{0.2f, 0.4f, 0.6f, 0.5f}));
    EXPECT_TRUE(garage.wheelBuy->activeSelf());
    EXPECT_EQ(garage.wheelPrice->text, "150");

    // From here the colour goes to the rim of custom wheel 2, and the stock rim must keep the one
    // it got before.
    panel().changeWheel(2);
    garage.rimPicker->SetColor({1, 0, 0, 1});
    EXPECT_EQ(rims[2]->color(), engine::Color::red());
    EXPECT_EQ(assets[5].stockRim->color(), (engine::Color{0.2f, 0.4f, 0.6f, 0.5f}));
}

TEST_F(WheelChangeTest, BuyingStoresTheWheelAndAPickedColour) {
    struct Case {
        const char* steps;
        int money;
        bool bought;
        int wheel;          // stored afterwards
        engine::Color rim;  // stored afterwards
    };
    const engine::Color white = engine::Color::white(), picked{0.3f, 0.6f, 0.9f, 1};
    // The last three cases sit at the limits: 550 pays exactly for a wheel and a colour, 549 is
    // one short of that, and 399 is one short of a wheel alone. A refused purchase stores neither
    // part.
    const Case cases[] = {
        {"W4", 1000, true, 4, white},   {"W4 C", 1000, true, 4, picked},
        {"C", 1000, true, 0, picked},   {"W4 C", 550, true, 4, picked},
        {"W4 C", 549, false, 0, white}, {"W4", 399, false, 0, white},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.steps) + " with " + std::to_string(c.money));
        OpenPanel(1, [&](SaveManager& p) {
            p.money = c.money;
            p.iWheelAuto[1] = 0;
            // White is the starting colour, so a case without C must still find white stored.
            p.ColorDiskR[1] = p.ColorDiskG[1] = p.ColorDiskB[1] = 1;
            p.Save();
        });
        // Hidden first, so that finding it active later shows that the purchase led back to it.
        garage.tunPan->SetActive(false);
        Play(c.steps);
        panel().BuyResult();

        const SaveManager& p = profile();
        // The charge is read from the label after buying, so the label has to keep its price: 1000
        // with "W4 C" leaves 1000 - 550 = 450.
        EXPECT_EQ(p.money, c.bought ? c.money - std::stoi(garage.wheelPrice->text) : c.money);
        EXPECT_EQ(p.iWheelAuto[1], c.wheel);
        EXPECT_EQ((engine::Color{p.ColorDiskR[1], p.ColorDiskG[1], p.ColorDiskB[1], 1}), c.rim);
        EXPECT_EQ(garage.wheelPanel->activeSelf(), !c.bought);
        EXPECT_EQ(garage.tunPan->activeSelf(), c.bought);
        EXPECT_EQ(garage.diskCamera->enabled(), !c.bought);
        EXPECT_EQ(garage.mainCamera->enabled(), c.bought);
        const PlayerData_Storage saved = Saved();
        EXPECT_EQ(saved.money, p.money);
        EXPECT_EQ((*saved.iWheelAuto)[1], c.wheel);
        EXPECT_EQ((*saved.ColorDiskB)[1], c.rim.b);
        if (!c.bought && std::string(c.steps).starts_with("W4")) {
            ExpectCustomWheels(1, 4);  // the preview stays
        }
    }
}

TEST_F(WheelChangeTest, APaidWheelReachesTheFileEvenWhenThePanelCannotClose) {
    OpenPanel(1, [](SaveManager& p) {
        p.money = 1000;
        p.Save();
    });
    Play("W2 C");
    // Closing the panel needs this camera, so BuyResult throws on the way out. The money, wheel
    // and colour must have been saved before that, or the player's purchase would be lost.
    panel().main = nullptr;  // a scene without the garage camera
    EXPECT_THROW(panel().BuyResult(), engine::MissingReference);
    const PlayerData_Storage saved = Saved();
    EXPECT_EQ(saved.money, 450);
    EXPECT_EQ((*saved.iWheelAuto)[1], 2);
    EXPECT_EQ((*saved.ColorDiskG)[1], 0.6f);
}

TEST_F(WheelChangeTest, TheSameWheelOnAFourWheelCarLeavesTheSecondAxlePairBehind) {
    SelectCar::i = 11;
    // Both cars have the same wheel stored, so moving from one to the other changes the car but
    // not the wheel number. The third pair used by car 11 must still go when car 0 follows.
    OpenGarage([](SaveManager& p) { p.iWheelAuto[11] = p.iWheelAuto[0] = 4; });
    ExpectCustomWheels(11, 4);
    garage.selectCar->nextCar(true);  // car 0, four wheels
    ExpectCustomWheels(0, 4);
}

TEST_F(WheelChangeTest, TheCloseUpLooksAtTheRearRightWheel) {
    OpenPanel(4);
    const Transform& camera = garage.diskCamera->transform();
    const Vector3 wheel = garage.cars[4].wheel[kRR]->transform().position();
    // The camera stands 1.14 to the side of the wheel along x, and the yaw of 270 degrees turns it
    // back towards the wheel.
    ExpectNear(camera.position(), wheel + Vector3{1.14f, 0, 0});
    EXPECT_NEAR(engine::Angle(camera.rotation(), engine::Euler(0, 270, 0)), 0, 0.05f);
    EXPECT_TRUE(garage.diskCamera->enabled());
    EXPECT_FALSE(garage.mainCamera->enabled());

    // Moved away on purpose, so that closing the panel has to put the camera back in its place.
    garage.mainCamera->transform().SetPosition({9, 9, 9});
    panel().OnOffDiskTunMode(false);
    EXPECT_EQ(garage.mainCamera->transform().position(), (Vector3{0, 1.5f, -6}));
    EXPECT_TRUE(garage.mainCamera->enabled());
    EXPECT_FALSE(garage.diskCamera->enabled());
}

TEST_F(WheelChangeTest, ReapplyingTheLookUndoesAnUnboughtPreview) {
    OpenPanel(1, [](SaveManager& p) {
        p.iWheelAuto[1] = 2;
        p.ColorDiskR[1] = 0.5f, p.ColorDiskG[1] = 0.5f, p.ColorDiskB[1] = 0;
    });
    Play("W5 C");
    panel().OnOffDiskTunMode(false);
    // Closing the panel does not buy anything, so this brings back the stored wheel 2 and its
    // colour in place of the previewed wheel 5.
    garage.selectCar->UpdateCar();
    ExpectCustomWheels(1, 2);
    EXPECT_EQ(rims[2]->color(), (engine::Color{0.5f, 0.5f, 0, 1}));
    // The abandoned preview stood at 550; a pending wheel change that survived would show that
    // instead of 150.
    Play("C");  // a new visit starts at 0
    EXPECT_EQ(garage.wheelPrice->text, "150");
}

// The rim picker starts at the stored colour at every opening, so that a colour previewed and
// left without buying is a change again.
TEST_F(WheelChangeTest, TheRimPickerStartsAtTheStoredColourEachOpening) {
    const engine::Color stored{0.5f, 0.5f, 0, 1}, green{0.1f, 0.9f, 0.2f, 1};
    OpenPanel(1, [&](SaveManager& p) {
        p.iWheelAuto[1] = 2;
        p.ColorDiskR[1] = stored.r, p.ColorDiskG[1] = stored.g, p.ColorDiskB[1] = stored.b;
    });
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        panel().UpdateDisk();  // the opening
        EXPECT_EQ(garage.rimPicker->color(), stored);
        garage.rimPicker->SetColor(green);
        EXPECT_EQ(rims[2]->color(), green);
        EXPECT_EQ(garage.wheelPrice->text, "150");
        panel().UpdateDisk();  // the way back
        EXPECT_EQ(rims[2]->color(), stored);
    }
}

TEST_F(WheelChangeTest, TheTestLevelsCarTakesTheCustomWheelsWhereTheyStand) {
    for (int car : {6, 11}) {
        SCOPED_TRACE(car);
        SelectCar::i = car;
        OpenGarage();
        std::vector<Vector3> places;
        // Recorded before the call, because the wheels must change parents without moving in the
        // world.
        for (int c = 0; c < 6; ++c)
            places.push_back(garage.custom[3][c]->transform().position());
        panel().startAddWheelGame(3);
        for (int c = 0; c < 6; ++c) {
            SCOPED_TRACE(kCornerNames[c]);
            const Transform& custom = garage.custom[3][c]->transform();
            // Corners the car has go under the parent of its stock wheel; the remaining ones stay
            // in the store.
            const Transform* hub = c < wheelCount(car)
                                       ? garage.cars[car].wheel[c]->transform().parent()
                                       : &SceneObject::Find("Wheel store")->transform();
            EXPECT_EQ(custom.parent(), hub);
            ExpectNear(custom.position(), places[c]);
        }
    }
}

}  // namespace

namespace {

// After a purchase the panel opens again on what was bought: nothing is offered, and a Buy
// pressed anyway takes nothing.
TEST_F(WheelChangeTest, ReopeningAfterABuyOffersNothing) {
    OpenPanel(1, [](SaveManager& p) { p.money = 5000; });
    Play("W3 C");
    panel().OnOffButBuy();
    panel().BuyResult();
    EXPECT_EQ(profile().money, 5000 - 550);
    EXPECT_FALSE(garage.wheelBuy->activeSelf());
    panel().OnOffDiskTunMode(true);
    panel().UpdateDisk();  // what opening the panel does
    EXPECT_FALSE(garage.wheelBuy->activeSelf());
    EXPECT_EQ(garage.wheelPrice->text, "0");
    garage.wheelBuy->SetActive(true);
    panel().BuyResult();
    EXPECT_EQ(profile().money, 5000 - 550);
}

}  // namespace
