/*
 * Checks how a plate's text becomes materials on the car's plate meshes, in the garage and in the
 * level. One test covers the mapping of single characters; the others put text into the profile,
 * let the car show it and compare the mesh slots with the shared material table. Slot order
 * differs from reading order, so the expected arrays are not the text from left to right.
 */
#include "tuning/SelectNumber.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tuning/TuningTestWorld.h"

using namespace tuning_test;

namespace {

TEST(SelectNumber, EachPlateCharacterHasItsMaterial) {
    struct Case {
        char32_t c;
        int material;
    };
    // Latin A has a material but Cyrillic A does not, while the other letters with one are
    // Cyrillic; Latin B, though it looks the same, is unknown. Unknown characters give 0, the same
    // material as the digit zero.
    const Case cases[] = {
        {U'0', 0},       {U'5', 5},       {U'9', 9},       {U'A', 10},
        {U'\u0412', 11}, {U'\u0415', 12}, {U'\u041A', 13}, {U'\u041C', 14},
        {U'\u041D', 15}, {U'\u041E', 16}, {U'\u0420', 17}, {U'\u0421', 18},
        {U'\u0422', 19}, {U'\u0425', 21}, {U'\u0410', 0},  // Cyrillic A
        {U'\u0423', 0},                                    // Cyrillic U
        {U'B', 0},       {U'a', 0},       {U' ', 0},       {U'\uFFFD', 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SelectNumber::getZnak(c.c), c.material) << static_cast<uint32_t>(c.c);
}

struct SelectNumberTest : ::testing::Test, TuningTestWorld {};

TEST_F(SelectNumberTest, APlateFillsTheTenSlotsOfEveryPlateMesh) {
    struct Case {
        const char* plate;
        int slots[10];  // material numbers; -1 empty
    };
    // In A123ВС456, slots 6, 5, 4, 7, 1, 3 take the first six characters in turn. The digits after
    // them are aligned to the right, ending in slot 0: 456 fills slots 9, 8, 0 with 4, 5, 6, while
    // 05 puts material 22 in slot 9, then 0 and 5. A single digit there leaves all three empty.
    // Slot 2 has material 23 for each plate here.
    const Case cases[] = {
        {"A123ВС456", {6, 11, 23, 18, 2, 1, 10, 3, 5, 4}},
        {"Х987ТМ05", {5, 19, 23, 14, 8, 9, 21, 7, 0, 22}},
        {"К123ЕН7", {-1, 12, 23, 15, 2, 1, 13, 3, -1, -1}},
        {"АУ01", {-1, -1, 23, -1, 0, 0, 0, 1, -1, -1}},  // too short: what there is
    };
    OpenAt(2);
    const Ref<SceneObject>& car = garage.cars[2].root;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plate);
        profile().numbers[2] = c.plate;
        // The profile was changed behind the car's back; switching the car off and on makes it
        // read the plate again.
        car->SetActive(false);
        car->SetActive(true);
        for (const Ref<MeshRenderer>& mesh : garageCars[2].plate) {
            EXPECT_TRUE(mesh->sceneObject().activeSelf());
            ASSERT_EQ(mesh->sharedMaterials.size(), 10u);
            for (int s = 0; s < 10; ++s)
                EXPECT_EQ(mesh->sharedMaterials[s], c.slots[s] < 0 ? nullptr : znaki[c.slots[s]])
                    << "slot " << s;
        }
    }
    // A plate of "0" means no plate, so the meshes are hidden instead of showing a zero.
    profile().numbers[2] = "0";
    car->SetActive(false);
    car->SetActive(true);
    for (const Ref<MeshRenderer>& mesh : garageCars[2].plate)
        EXPECT_FALSE(mesh->sceneObject().activeSelf());
}

TEST_F(SelectNumberTest, ThePlateIsThatOfTheGaragePositionLastShown) {
    OpenAt(0, [](SaveManager& p) { p.numbers[1] = "A111AA11"; });
    garage.selectCar->nextCar(true);
    EXPECT_EQ(StaticVar::iNumber, 1);
    // Slot 5 holds the second character, here the first 1 of A111AA11.
    EXPECT_EQ(garageCars[1].plate[1]->sharedMaterials[5], znaki[1]);
    garage.selectCar->nextCar(true);
    EXPECT_FALSE(garageCars[2].plate[0]->sceneObject().activeSelf());
}

TEST_F(SelectNumberTest, TheLevelsCarCarriesItsPlate) {
    OpenAt(6, [](SaveManager& p) { p.numbers[6] = "М606ММ66"; });
    DriveAt(6);
    const std::vector<Ref<MeshRenderer>> plates = levelCar()->GetComponent<SelectNumber>()->matMesh;
    ASSERT_EQ(plates.size(), 2u);
    for (const Ref<MeshRenderer>& mesh : plates) {
        EXPECT_TRUE(mesh->sceneObject().activeInHierarchy());
        // Slots 6, 4 and 0 hold the first, third and last characters of М606ММ66: М, 0 and 6.
        EXPECT_EQ(mesh->sharedMaterials[6], znaki[14]);
        EXPECT_EQ(mesh->sharedMaterials[4], znaki[0]);
        EXPECT_EQ(mesh->sharedMaterials[0], znaki[6]);
    }
}

}  // namespace
