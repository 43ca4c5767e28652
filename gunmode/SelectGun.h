#pragma once
// The weapon panel of the gun garage: a gun page and a rocket page, each showing one weapon
// with its stat bars, name and price; the player buys guns and rocket kinds with the shared
// money and fits one of each to the car on show.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Probe.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class SelectGun : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> Buy;     // buys the weapon on show
    engine::Ref<engine::SceneObject> Select;  // fits it to the car
    engine::Ref<engine::SceneObject> cam1;    // the garage view
    engine::Ref<engine::SceneObject> cam2;    // the weapon view
    engine::Ref<engine::SceneObject> rocket;  // the rocket page
    engine::Ref<engine::SceneObject> gun;     // the gun page
    engine::Ref<engine::SceneObject> state;   // the rocket stats
    engine::Ref<engine::SceneObject> stateG;  // the gun stats
    // The rocket kinds' stat bars (0..1) and names, by rocket index.
    std::vector<float> Speed, Damage, Aim;
    std::vector<std::string> Name;
    engine::Ref<engine::Image> speed, damage, aim;
    engine::Ref<engine::Text> name;
    // The guns' stat bars (0..1) and names, by gun index.
    std::vector<float> SpeedG, DamageG;
    std::vector<std::string> NameG;
    engine::Ref<engine::Image> speedG, damageG;
    engine::Ref<engine::Text> nameG;
    std::vector<int> priceR, priceG;
    engine::Ref<engine::Text> priceText;                          // the price of a weapon not owned
    std::vector<engine::Ref<engine::SceneObject>> Rockets, Guns;  // the display models
    int mode = 0;  // 0 the gun page, 1 the rocket page
    int iG = 0;    // the gun on show
    int iR = 0;    // the rocket kind on show
    int lenR = 0;
    int lenG = 0;

    // What scripts read: "SelectGun.iG", "SelectGun.iR", "SelectGun.mode".
    static void DescribeProbes(engine::ProbeList<SelectGun>& probes) {
        probes.Field("iG", &SelectGun::iG);
        probes.Field("iR", &SelectGun::iR);
        probes.Field("mode", &SelectGun::mode);
    }

    void Start() override;
    // Opens the gun page (0) or the rocket page (1) on its first weapon.
    void OnGunSelectMode(int mode);
    void next(bool next);  // steps through the open page
    void BuyResult();      // buys the weapon on show
    void SelectBut();      // fits it to the car on show and closes the panel
    void Back();           // closes the panel

private:
    bool RocketPage() const { return mode != 0; }
    void ShowGun();
    void ShowRocket();
    void ShowOwnership(bool owned, int price);
};
