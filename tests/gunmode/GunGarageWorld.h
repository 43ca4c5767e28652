#pragma once
// The gun garage: the profile with 10000 to spend, the money label, the car browser over
// four display cars (prices 1000, 2000, 3000, 4000; a new profile owns car 0 only) and the
// weapon panel with four guns and three rocket kinds (gun k and rocket k cost 100 * (k + 1)
// and 500 * (k + 1)); every display car shows its fitted weapons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gunmode/OnOffGunUI.h"
#include "gunmode/SelectCarGun.h"
#include "gunmode/SelectGun.h"
#include "profile/BAS_StaticVar.h"
#include "profile/PlayerDataCodec.h"
#include "tests/profile/ProfileTestWorld.h"

namespace gun_test {

using engine::Ref;
using engine::SceneObject;

inline constexpr int kCars = 4, kGuns = 4, kRocketKinds = 3;

struct DisplayCar {
    Ref<SceneObject> root;
    Ref<OnOffGunUI> ui;
    std::vector<Ref<SceneObject>> guns, podsR, podsL;
};

struct GunGarageWorld : ::testing::Test, ProfileTestWorld {
    Ref<SaveManager> profile;
    Ref<engine::Text> money;
    Ref<SelectCarGun> cars;
    Ref<SelectGun> weapons;
    std::vector<DisplayCar> display;

    GunGarageWorld() {
        profile = CreateProfile();
        profile->money = 10000;
        money = world.Create("Money")->AddComponent<engine::Text>();
        BAS_StaticVar::textMoney = money;
    }

    Ref<SceneObject> Hidden(const std::string& name, const Ref<SceneObject>& parent = nullptr) {
        auto object = parent ? world.Create(name, parent) : world.Create(name);
        object->SetActive(false);
        return object;
    }

    // The garage as the scene builds it; its components start on the next frame.
    void Open() {
        auto browser = world.Create("Cars");
        cars = browser->AddComponent<SelectCarGun>();
        cars->Buy = Hidden("Buy");
        cars->Select = Hidden("Select");
        cars->Tuning = Hidden("Tuning");
        cars->textPriceCar = world.Create("Price")->AddComponent<engine::Text>();
        for (int c = 0; c < kCars; ++c) {
            DisplayCar car;
            car.root = Hidden("Car " + std::to_string(c));
            for (int g = 0; g < kGuns; ++g)
                car.guns.push_back(Hidden("Gun " + std::to_string(g), car.root));
            for (int r = 0; r < kRocketKinds; ++r) {
                car.podsR.push_back(Hidden("Pod R " + std::to_string(r), car.root));
                car.podsL.push_back(Hidden("Pod L " + std::to_string(r), car.root));
            }
            car.ui = car.root->AddComponent<OnOffGunUI>();
            car.ui->guns = car.guns;
            car.ui->rocketsR = car.podsR;
            car.ui->rocketsL = car.podsL;
            car.ui->lenG = kGuns;
            car.ui->lenR = kRocketKinds;
            car.ui->i = c;
            cars->cars.push_back(car.root);
            cars->priceCar.push_back(1000 * (c + 1));
            display.push_back(car);
        }

        weapons = world.Create("Weapons")->AddComponent<SelectGun>();
        SelectGun& w = *weapons;
        w.Buy = Hidden("Weapon Buy");
        w.Select = Hidden("Weapon Select");
        w.cam1 = world.Create("Garage camera");
        w.cam2 = Hidden("Weapon camera");
        w.rocket = Hidden("Rocket page");
        w.gun = Hidden("Gun page");
        w.state = Hidden("Rocket stats");
        w.stateG = Hidden("Gun stats");
        auto bar = [&](const char* name) {
            return world.Create(name)->AddComponent<engine::Image>();
        };
        auto label = [&](const char* name) {
            return world.Create(name)->AddComponent<engine::Text>();
        };
        w.speed = bar("Speed");
        w.damage = bar("Damage");
        w.aim = bar("Aim");
        w.name = label("Name");
        w.speedG = bar("SpeedG");
        w.damageG = bar("DamageG");
        w.nameG = label("NameG");
        w.priceText = label("Weapon price");
        for (int g = 0; g < kGuns; ++g) {
            w.SpeedG.push_back(0.1f * (g + 1));
            w.DamageG.push_back(0.2f * (g + 1));
            w.NameG.push_back("Gun " + std::to_string(g));
            w.priceG.push_back(100 * (g + 1));
            w.Guns.push_back(Hidden("Gun model " + std::to_string(g)));
        }
        for (int r = 0; r < kRocketKinds; ++r) {
            w.Speed.push_back(0.3f * (r + 1));
            w.Damage.push_back(0.25f * (r + 1));
            w.Aim.push_back(0.05f * (r + 1));
            w.Name.push_back("Rocket " + std::to_string(r));
            w.priceR.push_back(500 * (r + 1));
            w.Rockets.push_back(Hidden("Rocket model " + std::to_string(r)));
        }
        world.Frame();
    }

    // The one display car shown, -1 for none.
    int Shown() const {
        int shown = -1;
        for (int c = 0; c < kCars; ++c)
            if (display[c].root->activeSelf()) {
                EXPECT_EQ(shown, -1) << "two cars shown";
                shown = c;
            }
        return shown;
    }
    static int Active(const std::vector<Ref<SceneObject>>& objects) {
        int active = -1;
        for (int k = 0; k < static_cast<int>(objects.size()); ++k)
            if (objects[k]->activeSelf()) {
                EXPECT_EQ(active, -1) << "two shown";
                active = k;
            }
        return active;
    }

    PlayerData_Storage Saved() { return *PlayerDataCodec::Decode(FileBytes(saveFile())).record; }
};

}  // namespace gun_test
