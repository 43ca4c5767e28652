#include "levels/SelectCarX.h"

#include <gtest/gtest.h>

#include "profile/LevelEntry.h"
#include "profile/StaticVar.h"
#include "tests/levels/LevelTestWorld.h"

using namespace level_test;

namespace {

constexpr int kHost = 1;

// The Xtreme menu with three display cars, the first one shown.
struct SelectCarXTest : LevelTestWorld {
    Ref<SelectCarX> menu;
    Ref<engine::ColorPicker> picker;

    SelectCarXTest() {
        Open(5);
        auto object = world.Create("Menu");
        picker = world.Create("Picker")->AddComponent<engine::ColorPicker>();
        menu = object->AddComponent<SelectCarX>();
        menu->colorPicker = picker;
        for (int k = 0; k < 3; ++k) {
            auto car = world.Create("Car " + std::to_string(k));
            car->SetActive(k == 0);
            menu->cars.push_back(car);
            menu->colorAuto.push_back(std::make_shared<engine::Material>());
        }
        StaticVar::car = 7;
        world.Frame();
    }

    int Shown() const {
        int shown = -1;
        for (int k = 0; k < 3; ++k)
            if (menu->cars[k]->activeSelf()) {
                EXPECT_EQ(shown, -1) << "two cars shown";
                shown = k;
            }
        return shown;
    }
};

TEST_F(SelectCarXTest, TheArrowsGoRoundTheCars) {
    EXPECT_EQ(StaticVar::car, 0);
    struct Step {
        bool next;
        int shown;
    };
    const Step steps[] = {{false, 2}, {true, 0}, {true, 1}, {true, 2}, {true, 0}};
    for (const Step& s : steps) {
        menu->nextCar(s.next);
        EXPECT_EQ(Shown(), s.shown);
        EXPECT_EQ(StaticVar::car, s.shown);
    }
}

TEST_F(SelectCarXTest, ThePickerPaintsTheCarOnShowOnly) {
    menu->nextCar(true);
    const engine::Color red{1, 0, 0, 1};
    picker->onColorChanged.Invoke(red);
    EXPECT_EQ(menu->colorAuto[1]->color(), red);
    EXPECT_NE(menu->colorAuto[0]->color(), red);
}

TEST_F(SelectCarXTest, ALevelStartsInTheHostWhateverTheProfileOpened) {
    menu->StartLvl(12);
    world.Frame();
    EXPECT_EQ(scene(), kHost);
    EXPECT_EQ(StaticVar::lvl, 12);
    EXPECT_EQ(LevelEntry::mode, LevelEntry::Mode::Xtreme);
}

}  // namespace
