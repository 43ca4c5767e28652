#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "garage/SelectCar.h"
#include "tests/garage/GarageTestWorld.h"

using namespace garage_test;

namespace {

struct SelectCarLookTest : ::testing::Test, GarageTestWorld {
    SelectCar& controller() { return *garage.selectCar; }

    // Shows the car at position `at` with the stored look set by `look`.
    void Show(int at, const std::function<void(SaveManager&)>& look) {
        SelectCar::i = at;
        OpenGarage(look);
    }
};

TEST_F(SelectCarLookTest, ANewPlayersCarsAreBlackWithClearGlassAndStockWheels) {
    // One car with four wheels and one with six.
    for (int car : {0, 10}) {
        SCOPED_TRACE(car);
        Show(car, {});
        const CarAssets& a = assets[car];
        EXPECT_EQ(a.paint->color(), engine::Color::black());
        EXPECT_EQ(a.paint->GetFloat("_Glossiness"), 0);
        EXPECT_EQ(a.glass->color(), engine::Color::clear());
        EXPECT_EQ(a.interior->color(), engine::Color::black());
        // The bonnet's paint sits in slot 1 and the window glass in slot 0; the other slot of each
        // is trim. A sticker or flag replaces just that one slot.
        EXPECT_EQ(garage.cars[car].hood->sharedMaterials, (std::vector{a.trim, a.paint}));
        EXPECT_EQ(garage.cars[car].glass->sharedMaterials, (std::vector{a.glass, a.trim}));
        for (int c = 0; c < wheelCount(car); ++c)
            EXPECT_TRUE(garage.cars[car].wheel[c]->activeSelf()) << kCornerNames[c];
        // Starts at 1 because wheel number 0 means the car's own wheels. Six corners are checked
        // even for a car with four, so a stray wheel would be found.
        for (int w = 1; w <= options.customWheels; ++w)
            for (int c = 0; c < 6; ++c)
                EXPECT_FALSE(garage.custom[w][c]->activeSelf());
        EXPECT_EQ(a.stockRim->color(), engine::Color::white());
    }
}

TEST_F(SelectCarLookTest, EveryPartOfTheStoredLookShowsOnTheCar) {
    for (int car : {2, 11}) {  // scaled hubs; a second rear axle
        SCOPED_TRACE(car);
        Show(car, [car](SaveManager& p) {
            p.ColorAutoR[car] = 0.1f, p.ColorAutoG[car] = 0.2f, p.ColorAutoB[car] = 0.3f;
            p.MetalicaAuto[car] = 0.8f;
            p.ColorSalonR[car] = 0.4f, p.ColorSalonG[car] = 0.5f, p.ColorSalonB[car] = 0.6f;
            p.Tonirovka[car] = 0.7f;
            p.PosPodveska[car] = -0.12f;
            p.StickerAutoHood[car] = 3;
            p.StickerAutoGlass[car] = 9;
            p.iWheelAuto[car] = 2;
            p.ColorDiskR[car] = 0.9f, p.ColorDiskG[car] = 0.1f, p.ColorDiskB[car] = 0.2f;
        });
        const CarAssets& a = assets[car];
        EXPECT_EQ(a.paint->color(), (engine::Color{0.1f, 0.2f, 0.3f, 1}));
        EXPECT_FLOAT_EQ(a.paint->GetFloat("_Glossiness"), 0.8f);
        EXPECT_EQ(a.interior->color(), (engine::Color{0.4f, 0.5f, 0.6f, 1}));
        // The stored tint becomes the alpha of black glass: 0.7 gives {0, 0, 0, 0.7}. The glass
        // material is tinted even while a flag takes its slot.
        EXPECT_EQ(a.glass->color(), (engine::Color{0, 0, 0, 0.7f}));
        const Vector3 body = garage.cars[car].body->transform().localPosition();
        EXPECT_EQ(body, (Vector3{0, -0.12f, 0}));
        EXPECT_EQ(garage.cars[car].hood->sharedMaterials, (std::vector{a.trim, stickers[3]}));
        EXPECT_EQ(garage.cars[car].glass->sharedMaterials, (std::vector{flags[9], a.trim}));
        ExpectCustomWheels(car, 2);
        EXPECT_EQ(rims[2]->color(), (engine::Color{0.9f, 0.1f, 0.2f, 1}));
        // The rim colour goes to the fitted custom set, rims[2], and leaves the stock rim white.
        EXPECT_EQ(a.stockRim->color(), engine::Color::white());
    }
}

TEST_F(SelectCarLookTest, SuspensionMovesOnlyTheBodysHeight) {
    Show(1, [](SaveManager& p) { p.PosPodveska[1] = 0.2f; });
    Transform& body = garage.cars[1].body->transform();
    // Values other than zero in x and z show that the update keeps them; y goes from -0.3 to the
    // stored 0.2.
    body.SetLocalPosition({0.05f, -0.3f, 0.4f});
    controller().UpdateCarPodveska();
    EXPECT_EQ(body.localPosition(), (Vector3{0.05f, 0.2f, 0.4f}));
}

TEST_F(SelectCarLookTest, TheBonnetAndWindowsShowTheStoredStickerAndFlagOrTheirPlainMaterial) {
    Show(4, [](SaveManager& p) {
        p.StickerAutoHood[4] = 3;
        p.StickerAutoGlass[4] = 8;  // an ordinary flag
    });
    const CarAssets& a = assets[4];
    EXPECT_EQ(garage.cars[4].hood->sharedMaterials[1], stickers[3]);
    EXPECT_EQ(garage.cars[4].glass->sharedMaterials[0], flags[8]);

    // For the bonnet 8 means no sticker, though 8 on the windows is a flag; there 15 means none.
    // The plain paint and glass must then return to their slots.
    profile().StickerAutoHood[4] = 8;
    profile().StickerAutoGlass[4] = 15;
    controller().UpdateSticker();
    EXPECT_EQ(garage.cars[4].hood->sharedMaterials, (std::vector{a.trim, a.paint}));
    EXPECT_EQ(garage.cars[4].glass->sharedMaterials, (std::vector{a.glass, a.trim}));
}

TEST_F(SelectCarLookTest, ACarThatTakesNoStickerOrFlagKeepsItsMaterials) {
    for (int car : {7, 8}) {  // no sticker; no flag
        SCOPED_TRACE(car);
        // Trim in both slots, so putting a sticker, paint, flag or glass in either one shows up as
        // a difference.
        const std::vector<MaterialPtr> hood = {assets[car].trim, assets[car].trim};
        const std::vector<MaterialPtr> glass = {assets[car].trim, assets[car].trim};
        // Opens at car 0, so the materials can be replaced before the car under test comes on
        // show. Car 7 is then reached in seven steps.
        Show(0, [car](SaveManager& p) {
            p.StickerAutoHood[car] = 5;
            p.StickerAutoGlass[car] = 5;
        });
        garage.cars[car].hood->sharedMaterials = hood;
        garage.cars[car].glass->sharedMaterials = glass;
        for (int k = 0; k < car; ++k)
            controller().nextCar(true);
        // Checked both ways: car 7 keeps its bonnet but its windows change, and car 8 does the
        // reverse.
        EXPECT_EQ(garage.cars[car].hood->sharedMaterials == hood, car == 7);
        EXPECT_EQ(garage.cars[car].glass->sharedMaterials == glass, car == 8);
    }
}

// Each custom set exists once, so showing a car has to take the set from the last one and fit it
// to this car's hubs and wheel count.
TEST_F(SelectCarLookTest, CustomWheelsMoveFromCarToCarAndStockWheelsComeBack) {
    Show(10, [](SaveManager& p) {
        p.iWheelAuto[10] = 4;  // six wheels
        p.iWheelAuto[11] = 0;
        p.iWheelAuto[0] = 4;  // four wheels
        p.iWheelAuto[1] = 0;
        p.iWheelAuto[2] = 4;  // scaled hubs
        p.iWheelAuto[3] = 4;
    });
    ExpectCustomWheels(10, 4);

    controller().nextCar(true);  // car 11: its own wheels
    for (int c = 0; c < 6; ++c) {
        EXPECT_TRUE(garage.cars[11].wheel[c]->activeSelf()) << kCornerNames[c];
        EXPECT_FALSE(garage.custom[4][c]->activeSelf()) << kCornerNames[c];
    }
    // The step from car 11 wraps to car 0, so set 4 goes from hidden to four wheels, is put away
    // for car 1, and comes back for 2 and 3.
    for (int car : {0, 1, 2, 3}) {
        SCOPED_TRACE(car);
        controller().nextCar(true);
        if (car != 1) ExpectCustomWheels(car, 4);
    }
    // Car 3 used the same set, so stepping back has to move it again.
    controller().nextCar(false);  // car 2 again: only its wheels are fitted
    ExpectCustomWheels(2, 4);
}

TEST_F(SelectCarLookTest, ACarWithoutAnInteriorMaterialIsPaintedWithoutAnError) {
    Show(9, [](SaveManager& p) {
        p.ColorAutoR[9] = 0.5f;
        // Asks for an interior colour on a car with no material to take it.
        p.ColorSalonR[9] = 0.5f;
    });
    EXPECT_EQ(assets[9].paint->color(), (engine::Color{0.5f, 0, 0, 1}));
    // Compares the whole log, so one added error line would fail the test.
    EXPECT_EQ(world.log().lines(), (std::vector<std::string>{"9", "12"}));
}

// A number outside the tables (a save from elsewhere) reads as none, in one log line, and
// the rest of the car's look shows.
TEST_F(SelectCarLookTest, ANumberOutsideTheTablesReadsAsNoneAndTheRestShows) {
    struct Case {
        const char* name;
        std::function<void(SaveManager&)> look;
        const char* logged;
    };
    const int car = 3;
    const Case cases[] = {
        {"a sticker", [](SaveManager& p) { p.StickerAutoHood[car] = 99; },
         "Car 3: stored bonnet sticker 99"},
        {"a flag", [](SaveManager& p) { p.StickerAutoGlass[car] = 99; },
         "Car 3: stored window flag 99"},
        {"a negative flag", [](SaveManager& p) { p.StickerAutoGlass[car] = -1; },
         "Car 3: stored window flag -1"},
        {"a wheel", [](SaveManager& p) { p.iWheelAuto[car] = 99; }, "Car 3: stored wheel 99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.log().Clear();
        Show(car, [&](SaveManager& p) {
            p.ColorAutoR[car] = 0.5f;
            c.look(p);
        });
        const CarAssets& a = assets[car];
        EXPECT_EQ(ShownCars(), std::vector<int>{car});
        EXPECT_EQ(a.paint->color(), (engine::Color{0.5f, 0, 0, 1}));
        EXPECT_EQ(garage.cars[car].hood->sharedMaterials, (std::vector{a.trim, a.paint}));
        EXPECT_EQ(garage.cars[car].glass->sharedMaterials, (std::vector{a.glass, a.trim}));
        for (int k = 0; k < wheelCount(car); ++k)
            EXPECT_TRUE(garage.cars[car].wheel[k]->activeSelf()) << kCornerNames[k];
        int logged = 0;
        for (const auto& line : world.log().lines()) {
            EXPECT_FALSE(line.starts_with("Garage: ")) << line;  // nothing failed
            if (line.starts_with(c.logged)) ++logged;
        }
        EXPECT_EQ(logged, 1);
    }
}

}  // namespace
