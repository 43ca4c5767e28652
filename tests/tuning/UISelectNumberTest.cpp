/*
 * Exercises the licence plate editor on garage car 3, from opening its panel to buying or removing
 * a plate. Each test writes money and a plate into the profile through Open, shows the panel for
 * one frame and then works the editor through its arrows, SelectNumber or OffNumber. Results are
 * read from the labels, the profile in memory and the saved copy, which must agree after a
 * purchase or a refusal. A plate costs 500, and the stored text "0" stands for no plate.
 */
#include "tuning/UISelectNumber.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tuning/TuningTestWorld.h"

using namespace tuning_test;

namespace {

constexpr int kCar = 3;

struct UISelectNumberTest : ::testing::Test, TuningTestWorld {
    UISelectNumber& editor() { return *shop.plateEditor; }

    // The starting values are saved as well as set, because the tests also compare Saved() and a
    // refused purchase must find them unchanged there.
    void Open(int money = 5000, const char* plate = "0") {
        OpenAt(kCar, [&](SaveManager& p) {
            p.money = money;
            p.numbers[kCar] = plate;
            p.Save();
        });
    }
    // The editor's panel opened (and given its first frame) or closed.
    void ShowEditor() {
        shop.platePanel->SetActive(true);
        world.Frame();
    }
    void CloseEditor() { shop.platePanel->SetActive(false); }
    // The plate the editor shows: its six characters and the region.
    std::string Shown() const {
        std::string text;
        for (const Ref<Text>& t : shop.plateText)
            text += t->text;
        return text + shop.region->text();
    }
    // One visible plate is enough for true, so false proves that both are hidden.
    bool PlatesShown() const {
        return garageCars[kCar].plate[0]->sceneObject().activeSelf() ||
               garageCars[kCar].plate[1]->sceneObject().activeSelf();
    }
};

TEST_F(UISelectNumberTest, ACarWithoutAPlateShowsOneDefaultFirstAndAnotherLater) {
    Open();
    EXPECT_FALSE(PlatesShown());
    ShowEditor();
    EXPECT_EQ(Shown(), "A001AA97");
    EXPECT_FALSE(shop.plateBuy->activeSelf());
    CloseEditor();
    ShowEditor();
    EXPECT_EQ(Shown(), "A000AA97");
    EXPECT_FALSE(shop.plateBuy->activeSelf());
    EXPECT_FALSE(PlatesShown());  // nothing is drawn until a plate is bought
}

TEST_F(UISelectNumberTest, AStoredPlateShowsOneCharacterALabel) {
    Open(5000, "В123ОР177");
    ShowEditor();
    // The three letters are Cyrillic and take two bytes each in UTF-8, so these nine characters
    // fill twelve bytes and a split by bytes would spoil the labels.
    const std::vector<std::string> expected = {"В", "1", "2", "3", "О", "Р"};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(shop.plateText[k]->text, expected[k]) << k;
    EXPECT_EQ(shop.region->text(), "177");
}

TEST_F(UISelectNumberTest, ArrowsMoveOnFromTheirLastIndexAcrossOpenings) {
    Open();
    ShowEditor();
    struct Step {
        bool up;
        int position;
        const char* shows;
    };
    // Each position keeps an index of its own, starting at 0. Position 0 runs through 1, 0, 11 and
    // 0; position 2 ends at index 2 and position 4 at index 11, which the steps after reopening
    // build on.
    const Step steps[] = {
        {true, 0, "В"},                    // from index 0, whatever letter is shown
        {false, 0, "A"}, {false, 0, "У"},  // wraps to the twelfth letter
        {true, 0, "A"},  {false, 1, "9"},  // digits wrap too
        {true, 1, "0"},  {true, 2, "1"},  {true, 2, "2"}, {true, 5, "В"}, {false, 4, "У"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.position) + (s.up ? " up" : " down"));
        (s.up ? editor().Up(s.position) : editor().Down(s.position));
        EXPECT_EQ(shop.plateText[s.position]->text, s.shows);
    }
    EXPECT_TRUE(shop.plateBuy->activeSelf());

    CloseEditor();
    ShowEditor();
    EXPECT_EQ(Shown(), "A000AA97");
    editor().Up(2);
    EXPECT_EQ(shop.plateText[2]->text, "3");  // on from the index left, not from the 0 shown
    // Position 4 was left at index 11, so one step down gives index 10, although its label shows
    // "A" again.
    editor().Down(4);
    EXPECT_EQ(shop.plateText[4]->text, "Х");
}

TEST_F(UISelectNumberTest, TheRegionIsStoredWithTwoDigitsAtLeastAndAnythingElseBuysNothing) {
    struct Case {
        const char* region;
        const char* stored;  // nullptr: nothing bought
    };
    // Leading zeros are dropped and the rest is padded to two digits, so "007" gives 07 and "0"
    // gives 00, while "123" stays whole. Empty text, a sign, a space, a point, a letter or a
    // fourth digit refuses the purchase.
    const Case cases[] = {
        {"5", "A001AA05"},   {"97", "A001AA97"}, {"123", "A001AA123"}, {"0", "A001AA00"},
        {"007", "A001AA07"}, {"", nullptr},      {"-5", nullptr},      {"1234", nullptr},
        {"12a", nullptr},    {" 7", nullptr},    {"9.5", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("region \"") + c.region + "\"");
        // Opened afresh for each case, so that a purchase in the case before leaves neither its
        // plate nor its price behind.
        Open();
        ShowEditor();
        // Whatever the field lets through, the editor checks it itself.
        shop.region->contentType = engine::InputField::ContentType::Standard;
        shop.region->SetText(c.region);
        editor().SelectNumber();

        const bool bought = c.stored != nullptr;
        const std::string stored = bought ? c.stored : "0";
        EXPECT_EQ(profile().money, bought ? 4500 : 5000);
        EXPECT_EQ(profile().numbers[kCar], stored);
        EXPECT_EQ(Saved().money, profile().money);
        EXPECT_EQ((*Saved().numbers)[kCar], stored);
        EXPECT_EQ(shop.platePanel->activeSelf(), !bought);
        EXPECT_EQ(garage.tunPan->activeSelf(), bought);
    }
}

TEST_F(UISelectNumberTest, TooLittleMoneyStoresNothingAndKeepsTheEditedPlate) {
    // One short of the price of 500.
    Open(499);
    ShowEditor();
    editor().Up(0);
    editor().SelectNumber();
    EXPECT_EQ(profile().money, 499);
    EXPECT_EQ(profile().numbers[kCar], "0");
    EXPECT_EQ((*Saved().numbers)[kCar], "0");
    EXPECT_EQ(Shown(), "В001AA97");
    EXPECT_TRUE(shop.platePanel->activeSelf());
}

TEST_F(UISelectNumberTest, ABoughtPlateIsDrawnWhenTheCarComesBackAndRemovingItIsFree) {
    Open();
    garage.selectCar->OnOffAuto(false);  // the editor's opening control hides the car
    ShowEditor();
    editor().Up(5);
    editor().SelectNumber();
    // Buying shows the car again, and that activation is what makes SelectNumber draw the plate
    // just stored.
    EXPECT_TRUE(garage.cars[kCar].root->activeSelf());
    ASSERT_TRUE(PlatesShown());
    // The plate is now eight characters, A001A and "В" with region 97. Character 5 belongs in slot
    // 3 and character 0 in slot 6; slot 9 has no third region digit to show and takes the filler.
    const std::vector<MaterialPtr>& drawn = garageCars[kCar].plate[0]->sharedMaterials;
    EXPECT_EQ(drawn[3], znaki[11]);  // character 5, "В"
    EXPECT_EQ(drawn[6], znaki[10]);  // character 0, Latin "A"
    EXPECT_EQ(drawn[9], znaki[22]);  // a two-digit region

    editor().OffNumber();
    EXPECT_EQ(profile().numbers[kCar], "0");
    EXPECT_EQ((*Saved().numbers)[kCar], "0");
    EXPECT_EQ(profile().money, 4500);
    // Hiding and showing the car activates the plate drawing once more, which finds "0" and hides
    // the meshes.
    garage.selectCar->OnOffAuto(false);
    garage.selectCar->OnOffAuto(true);
    EXPECT_FALSE(PlatesShown());
}

}  // namespace
