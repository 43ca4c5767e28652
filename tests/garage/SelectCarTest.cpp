#include "garage/SelectCar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "garage/PlayAutoCreate.h"
#include "platform/storage/Prefs.h"
#include "profile/BAS_StaticVar.h"
#include "profile/LevelEntry.h"
#include "tests/garage/GarageTestWorld.h"

using namespace garage_test;

namespace {

struct SelectCarTest : ::testing::Test, GarageTestWorld {
    SelectCar& controller() { return *garage.selectCar; }
    // What the hub of a car's wheel at a corner carries.
    static std::vector<Ref<SceneObject>> hubChildren(const Ref<SceneObject>& car, int corner) {
        std::vector<Ref<SceneObject>> out;
        // The stock wheel is itself a child of its hub, so it is in the list too; a fitted custom
        // wheel makes the size two.
        for (Transform* t : StockWheel(car, corner).transform().parent()->children())
            out.emplace_back(t->sceneObject());
        return out;
    }
};

TEST_F(SelectCarTest, TheGarageStartsAtTheStoredPositionWithItsLook) {
    SelectCar::i = 4;
    OpenGarage([](SaveManager& p) {
        p.money = 2500;
        p.ColorAutoR[4] = 0.5f;
        p.PosPodveska[4] = 0.1f;
    });
    // The start logs the OrderCars entry of the current position, then the number of cars.
    EXPECT_EQ(world.log().lines(), (std::vector<std::string>{"4", "12"}));
    EXPECT_EQ(SelectCar::lenCar, 12);
    EXPECT_EQ(ShownCars(), std::vector<int>{4});
    EXPECT_EQ(garage.money->text, "2500");
    EXPECT_EQ(assets[4].paint->color(), (engine::Color{0.5f, 0, 0, 1}));
    EXPECT_FLOAT_EQ(garage.cars[4].body->transform().localPosition().y, 0.1f);
}

// A download swaps two garage positions until the next garage start; the start shows the
// car of the position's own number, and gives that car its look.
TEST_F(SelectCarTest, TheGarageStartShowsThePositionsOwnCarAfterADownloadSwappedTwo) {
    SelectCar::i = 4;
    OpenGarage([](SaveManager& p) {
        p.OrderCars[4] = 7;
        p.OrderCars[7] = 4;
        p.ColorAutoG[4] = 0.25f;
    });
    // The entry is logged before the order is put back: OrderCars[4] is still 7 at that moment,
    // yet car 4 is the one shown.
    EXPECT_EQ(world.log().lines(), (std::vector<std::string>{"7", "12"}));
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(profile().OrderCars[k], k);
    EXPECT_EQ(ShownCars(), std::vector<int>{4});
    EXPECT_EQ(assets[4].paint->color(), (engine::Color{0, 0.25f, 0, 1}));

    controller().nextCar(true);  // the car that was shown goes
    EXPECT_EQ(ShownCars(), std::vector<int>{5});
}

TEST_F(SelectCarTest, BrowsingStepsThroughThePositionsAndWrapsAround) {
    struct Case {
        int from;
        bool next;
        int to;
    };
    // Twelve cars give positions 0 to 11, so a step up from 11 lands on 0 and a step down from 0
    // on 11. The other two cases are plain steps in the middle.
    const Case cases[] = {{11, true, 0}, {0, false, 11}, {4, true, 5}, {5, false, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + (c.next ? " next" : " previous"));
        // The position is static and outlives a garage, so each case sets it again before opening.
        SelectCar::i = c.from;
        OpenGarage();
        controller().nextCar(c.next);
        EXPECT_EQ(SelectCar::i, c.to);
        EXPECT_EQ(StaticVar::iNumber, c.to);
        EXPECT_EQ(ShownCars(), std::vector<int>{c.to});
    }
}

// A plain TEST, because the number of cars has to be in the options when the world is built. With
// one car both directions wrap from position 0 to position 0, so the car being left is also the
// car being shown and must end up active.
TEST(SelectCarOneCar, TheOnlyCarStaysOnShowBothWays) {
    GarageOptions options;
    options.cars = 1;
    GarageTestWorld one(options);
    one.OpenGarage([](SaveManager& p) { p.iWheelAuto[0] = 3; });
    EXPECT_EQ(SelectCar::lenCar, 1);
    for (bool next : {true, false}) {
        one.garage.selectCar->nextCar(next);
        EXPECT_EQ(SelectCar::i, 0);
        EXPECT_EQ(one.ShownCars(), std::vector<int>{0});
        // Stepping onto the same car must also leave its custom wheel 3 on and its stock wheel
        // hidden.
        EXPECT_TRUE(one.garage.custom[3][kRR]->activeSelf());
        EXPECT_FALSE(one.garage.cars[0].wheel[kRR]->activeSelf());
    }
}

TEST_F(SelectCarTest, AnOwnedCarOffersSelectAndTuningAndAnotherItsPrice) {
    // In the unedited profile the car at the start is owned and the next one is not.
    OpenGarage();
    controller().nextCar(true);
    EXPECT_FALSE(garage.select->activeSelf());
    EXPECT_FALSE(garage.tuning->activeSelf());
    EXPECT_TRUE(garage.buy->activeSelf());
    EXPECT_EQ(garage.price->text, "2000");

    controller().nextCar(false);
    EXPECT_TRUE(garage.select->activeSelf());
    EXPECT_TRUE(garage.tuning->activeSelf());
    EXPECT_FALSE(garage.buy->activeSelf());
}

TEST_F(SelectCarTest, ACarShownAgainInAVisitOnlyGetsItsWheelsBack) {
    OpenGarage([](SaveManager& p) {
        // Cars 1 and 2 both use wheel 2, and a wheel number has one object per corner, so the same
        // four objects have to move between the two cars.
        p.iWheelAuto[1] = 2;
        p.iWheelAuto[2] = 2;
        p.ColorAutoR[1] = 0.3f;
    });
    controller().nextCar(true);
    EXPECT_EQ(assets[1].paint->color(), (engine::Color{0.3f, 0, 0, 1}));
    assets[1].paint->SetColor(engine::Color::green());  // a preview left on the car

    controller().nextCar(true);  // wheel 2 goes to car 2
    // A custom wheel hangs on the hub beside the stock wheel, not under it, so the two have the
    // same parent.
    EXPECT_EQ(garage.custom[2][kFL]->transform().parent(),
              StockWheel(garage.cars[2].root, kFL).transform().parent());
    controller().nextCar(false);

    // Green survives because the stored look is put on a car at its first showing in a visit;
    // applying it again here would bring back red 0.3 and wipe the preview.
    EXPECT_EQ(assets[1].paint->color(), engine::Color::green());
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(kCornerNames[c]);
        EXPECT_EQ(garage.custom[2][c]->transform().parent(),
                  StockWheel(garage.cars[1].root, c).transform().parent());
        // True only if the car above the wheel is active as well, so this also checks that the
        // wheel came back to the car on show.
        EXPECT_TRUE(garage.custom[2][c]->activeInHierarchy());
    }
}

TEST_F(SelectCarTest, BuyingACarSpendsItsPriceAndSavesOrChangesNothing) {
    struct Case {
        int money;
        bool bought;
        int rest;
    };
    // The price is 2000: having exactly that is enough and leaves 0, while 1999 is one short and
    // must stay 1999.
    const Case cases[] = {{2000, true, 0}, {1999, false, 1999}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.money);
        SelectCar::i = 0;
        OpenGarage([&](SaveManager& p) {
            p.money = c.money;
            p.openCars[1] = false;
            // Saving first gives the stored data a known state, so a refused purchase can be
            // compared with it as well as with the profile in memory.
            p.Save();
        });
        BAS_StaticVar::textMoney = garage.money;
        controller().nextCar(true);  // car 1 costs 2000
        controller().BuyResult();

        EXPECT_EQ(profile().money, c.rest);
        EXPECT_EQ(profile().openCars[1], c.bought);
        EXPECT_EQ(garage.buy->activeSelf(), !c.bought);
        EXPECT_EQ(garage.select->activeSelf(), c.bought);
        EXPECT_EQ(garage.tuning->activeSelf(), c.bought);
        // Saved() gives the stored data, not the live profile, so the bought case passes only if
        // the purchase was written out.
        const PlayerData_Storage saved = Saved();
        EXPECT_EQ(saved.money, c.rest);
        EXPECT_EQ((*saved.openCars)[1], c.bought);
    }
}

TEST_F(SelectCarTest, TheChosenCarComesBackOnShow) {
    OpenGarage([](SaveManager& p) { p.iWheelAuto[3] = 4; });
    // Three steps from position 0 reach car 3. The two steps after selectCar() move on to 5, so
    // the chosen car and the car on show differ when updateSelectCar() is called.
    for (int k = 0; k < 3; ++k)
        controller().nextCar(true);
    controller().selectCar();
    EXPECT_EQ(BAS_StaticVar::selectCar, 3);
    controller().nextCar(true);
    controller().nextCar(true);

    controller().updateSelectCar();
    EXPECT_EQ(SelectCar::i, 3);
    EXPECT_EQ(StaticVar::iNumber, 3);  // its plate is drawn, not the last one shown
    EXPECT_EQ(ShownCars(), std::vector<int>{3});
    EXPECT_EQ(garage.custom[4][kRR]->transform().parent(),
              StockWheel(garage.cars[3].root, kRR).transform().parent());

    // Two buttons and the position are set wrong by hand, so the checks below pass only if
    // OnSelectCar() itself puts them right.
    garage.buy->SetActive(true);
    garage.select->SetActive(false);
    SelectCar::i = 6;
    controller().OnSelectCar();
    EXPECT_EQ(SelectCar::i, 3);
    EXPECT_FALSE(garage.buy->activeSelf());
    EXPECT_TRUE(garage.select->activeSelf());
    EXPECT_TRUE(garage.tuning->activeSelf());
}

// Play leaves from whichever car is on show, also one not owned, with the chosen car.
TEST_F(SelectCarTest, PlayGoesBackToTheChosenCarWithAnOwnedCarsControls) {
    OpenGarage([](SaveManager& p) { p.openCars[2] = true; });
    controller().nextCar(true);
    controller().nextCar(true);
    controller().selectCar();
    controller().nextCar(true);
    ASSERT_TRUE(garage.buy->activeSelf());  // position 3 is not owned

    controller().BackToChosenCar();
    EXPECT_EQ(SelectCar::i, 2);
    EXPECT_EQ(ShownCars(), std::vector<int>{2});
    EXPECT_FALSE(garage.buy->activeSelf());
    EXPECT_TRUE(garage.select->activeSelf());
    EXPECT_TRUE(garage.tuning->activeSelf());
}

// The car chosen in an earlier visit has not been on show in this one yet.
TEST_F(SelectCarTest, TheChosenCarComesBackWithItsLookInANewVisit) {
    BAS_StaticVar::selectCar = 5;
    OpenGarage([](SaveManager& p) {
        p.PosPodveska[5] = -0.15f;
        p.StickerAutoHood[5] = 2;
    });
    controller().updateSelectCar();
    EXPECT_FLOAT_EQ(garage.cars[5].body->transform().localPosition().y, -0.15f);
    EXPECT_EQ(garage.cars[5].hood->sharedMaterials[1], stickers[2]);
}

TEST_F(SelectCarTest, BackToTheFirstCarWithItsLookAndTheMoney) {
    SelectCar::i = 5;
    OpenGarage([](SaveManager& p) { p.ColorAutoB[0] = 0.75f; });
    // Money and paint change after the garage has started, so the text and the colour are right
    // only if UpdateCarAuth() takes them from the profile again.
    profile().money = 777;
    assets[0].paint->SetColor(engine::Color::red());
    controller().UpdateCarAuth();
    EXPECT_EQ(SelectCar::i, 0);
    EXPECT_EQ(StaticVar::iNumber, 0);
    EXPECT_EQ(ShownCars(), std::vector<int>{0});
    EXPECT_EQ(assets[0].paint->color(), (engine::Color{0, 0, 0.75f, 1}));
    EXPECT_EQ(garage.money->text, "777");
}

TEST_F(SelectCarTest, TheTuningControlsWorkOnTheCarOnShow) {
    SelectCar::i = 6;
    OpenGarage();
    controller().OpenTunPodveksa();
    EXPECT_EQ(BAS_StaticVar::TunBody.get(), &garage.cars[6].body->transform());

    controller().OnColorChanged({0.1f, 0.2f, 0.3f, 1});
    EXPECT_EQ(assets[6].paint->color(), (engine::Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(profile().ColorAutoR[6], 0.0f);  // a preview: nothing is stored

    // Hiding the car leaves the position alone, which is how switching it on again finds car 6.
    controller().OnOffAuto(false);
    EXPECT_TRUE(ShownCars().empty());
    controller().OnOffAuto(true);
    EXPECT_EQ(ShownCars(), std::vector<int>{6});
}

TEST_F(SelectCarTest, LevelStartsLoadTheirScene) {
    struct Case {
        const char* name;
        void (*start)(SelectCar&);
        int scene;        // loaded; 0: the garage stays
        int chosen;       // BAS_StaticVar::selectCar afterwards
        int xtremeLevel;  // StaticVar::lvl afterwards
        bool xtreme;      // the level host is told to build the Xtreme set-up
    };
    const Case cases[] = {
        {"StartGame(3)", [](SelectCar& s) { s.StartGame(3); }, 3, 2, 0, false},
        {"StartLvl(7)", [](SelectCar& s) { s.StartLvl(7); }, 1, 9, 0, false},
        {"StartLvlXtreme at the highest level", [](SelectCar& s) { s.StartLvlXtreme(2); }, 1, 9, 2,
         true},
        {"StartLvlXtreme below it", [](SelectCar& s) { s.StartLvlXtreme(1); }, 1, 9, 1, true},
        {"StartLvlXtreme above it", [](SelectCar& s) { s.StartLvlXtreme(3); }, 0, 9, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SelectCar::i = 2;
        BAS_StaticVar::selectCar = 9;
        StaticVar::lvl = 0;
        LevelEntry::mode = LevelEntry::Mode::Drive;
        OpenGarage([](SaveManager& p) { p.lvl = 2; });
        c.start(controller());
        world.Frame();
        EXPECT_EQ(scene(), c.scene);
        EXPECT_EQ(BAS_StaticVar::selectCar, c.chosen);
        EXPECT_EQ(StaticVar::lvl, c.xtremeLevel);
        EXPECT_EQ(LevelEntry::mode == LevelEntry::Mode::Xtreme, c.xtreme);
    }
}

// Play pressed in the frame the garage loads, before its controller has started, goes back to
// the chosen car like any other press.
TEST_F(SelectCarTest, PlayBeforeTheGaragesFirstFrameGoesBackToTheChosenCar) {
    BAS_StaticVar::selectCar = 0;
    SelectCar::i = 3;
    world.engine().LoadSceneNow(0);
    EXPECT_NO_THROW(controller().BackToChosenCar());
    world.Frame();
    EXPECT_TRUE(world.log().errors().empty());
}

// The level host comes from the scene; a garage whose scene names none stays where it is.
TEST_F(SelectCarTest, LevelStartsWithNoLevelHostNamedStayInTheGarage) {
    OpenGarage([](SaveManager& p) { p.lvl = 2; });
    controller().levelHost = -1;
    controller().StartLvl(1);
    controller().StartLvlXtreme(1);
    world.Frame();
    EXPECT_EQ(scene(), 0);
    EXPECT_TRUE(world.log().Contains("LoadScene: no scene has build index -1"));
}

TEST_F(SelectCarTest, TheTestLevelDrivesACopyOfTheCarOnShow) {
    SelectCar::i = 3;
    OpenGarage([](SaveManager& p) { p.iWheelAuto[3] = 5; });
    // Held from before the call, to tell the kept copy from the car it was made from.
    const Ref<SceneObject> original = garage.cars[3].root;
    controller().StartLvlTest();
    const Ref<SceneObject> kept = garage.data->Auto;
    ASSERT_TRUE(kept);
    EXPECT_NE(kept, original);
    EXPECT_FALSE(kept->activeSelf());
    EXPECT_FALSE(original->activeSelf());
    EXPECT_EQ(kept->transform().position(), engine::Vec3::zero);
    EXPECT_EQ(kept->transform().rotation(), engine::kIdentityRotation);
    // The copy wears the car's custom wheels.
    const auto rearRight = hubChildren(kept, kRR);
    ASSERT_EQ(rearRight.size(), 2u);
    EXPECT_EQ(rearRight[1]->name, "Wheel 5 RR");

    world.Frame();
    EXPECT_EQ(scene(), 1);
    ASSERT_TRUE(kept);  // it survived the load

    // The test level's catalogue holds the kept copy.
    auto data = world.Create("Data");
    // The objects stay inactive while their fields are filled in, and the data object is switched
    // on before the car maker, so the maker finds a complete catalogue when it wakes.
    data->SetActive(false);
    data->tag = "Data";
    data->AddComponent<DataAsset>()->Auto = kept;
    auto controllerObject = world.Create("Game controller");
    controllerObject->SetActive(false);
    auto create = world.Create("Car maker");
    create->SetActive(false);
    create->AddComponent<PlayAutoCreate>()->GameControler = controllerObject;
    data->SetActive(true);
    create->SetActive(true);
    world.Frame();

    // Instantiating adds "(Clone)" to the name of its source, so this finds the maker's own
    // instance and not the kept copy. That copy is inactive, yet the driven car has to be active.
    Ref<SceneObject> driven = SceneObject::Find(kept->name + "(Clone)");
    ASSERT_TRUE(driven);
    EXPECT_TRUE(driven->activeSelf());
    EXPECT_EQ(driven->transform().position(), engine::Vec3::zero);
    EXPECT_EQ(driven->transform().rotation(), engine::kIdentityRotation);
    EXPECT_TRUE(controllerObject->activeSelf());
}

TEST_F(SelectCarTest, ReturningFromALevelShowsThePositionLastOnShow) {
    OpenGarage([](SaveManager& p) { p.ColorAutoR[4] = 0.9f; });
    for (int k = 0; k < 4; ++k)
        controller().nextCar(true);
    controller().StartGame(1);
    world.Frame();
    ASSERT_EQ(scene(), 1);
    // The paint material is shared with the assets, so blue would still be there on return unless
    // the new visit applies the stored red 0.9 again.
    assets[4].paint->SetColor(engine::Color::blue());

    // The garage visited earlier has logged too; after clearing, a "4" can come only from the
    // return.
    world.log().Clear();
    level.setUp->loadScene(0);
    world.Frame();
    // One frame is enough for the load itself; this second one gives the new garage time to start.
    world.Frame();
    ASSERT_EQ(scene(), 0);
    EXPECT_EQ(SelectCar::i, 4);
    EXPECT_EQ(ShownCars(), std::vector<int>{4});
    EXPECT_TRUE(world.log().Contains("4"));
    EXPECT_EQ(assets[4].paint->color(), (engine::Color{0.9f, 0, 0, 1}));
}

}  // namespace

namespace {

// The chosen car and its garage position come back from the preference store at the first
// garage start of a run; what they name must be a car the player owns and has.
TEST_F(SelectCarTest, TheFirstGarageStartOfARunOpensOnTheStoredChosenCarAndMarksIt) {
    struct Case {
        int chosen, position;
        int chosenAfter, shownAfter;
    };
    const Case cases[] = {
        {3, 3, 3, 3},    // as stored
        {3, 40, 3, 3},   // a position that names no car: the chosen car
        {3, 5, 3, 3},    // a position whose car is not owned: the chosen car
        {5, 5, 0, 0},    // a chosen car not owned: the first car
        {-2, 77, 0, 0},  // nothing that names a car
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.chosen) + " at " + std::to_string(c.position));
        world.Restart();
        RegisterScenes();
        engine::Prefs::SetInt("SelectedCar", c.chosen);
        engine::Prefs::SetInt("GaragePosition", c.position);
        Ref<SceneObject> mark;
        OpenGarage([&](SaveManager& p) {
            p.openCars[3] = true;
            mark = engine::CreateObject("Chosen");
            garage.selectCar->Chosen = mark;
        });
        EXPECT_EQ(BAS_StaticVar::selectCar, c.chosenAfter);
        EXPECT_EQ(SelectCar::i, c.shownAfter);
        EXPECT_EQ(ShownCars(), std::vector<int>{c.shownAfter});
        EXPECT_TRUE(mark->activeSelf());
        controller().nextCar(true);
        EXPECT_FALSE(mark->activeSelf());
    }
    // Choosing stores the choice for the next run.
    controller().selectCar();
    EXPECT_EQ(engine::Prefs::GetInt("SelectedCar"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("GaragePosition"), 1);
}

}  // namespace
