#pragma once
// The gun mode's armed cars: catalogue cars 0..5 (gun-garage car k is catalogue car k, as
// the owned cars are shared with the main garage) with the gun mount on the roof and a rocket
// pod on each side of it. Two builds of each: the display car of the gun garage, and the
// driving template the gun level copies.
//
//   for (int k = 0; k < content::ArmedCars::kCarCount; ++k) {
//       browser->cars.push_back(content::ArmedCars::BuildDisplay(k, &stage->transform()).car.root);
//       browser->priceCar.push_back(content::ArmedCars::Price(k));
//       setUp->auto_.push_back(content::ArmedCars::BuildTemplate(k, blast).car.root);
//       setUp->posGunAuto.push_back(content::ArmedCars::GunMount(k));
//   }
#include <vector>

#include "content/cars/CarLibrary.h"
#include "gunmode/GunControl.h"
#include "gunmode/GunRocket.h"
#include "gunmode/MatRocket.h"
#include "gunmode/OnOffGunUI.h"
#include "gunmode/PlayerCar.h"

namespace content {

// The gun garage's car: the car, every gun model at its gun mount and a pod of every rocket
// kind on each side, all inactive; OnOffGunUI on the root shows the fitted ones each time the
// car is shown. The root is built inactive (the car browser shows one car at a time).
struct ArmedDisplay {
    CarParts car;
    engine::Ref<OnOffGunUI> fitted;
    // Children of the root: "Gun <name>" by gun index; "Pod R k", "Pod L k" by rocket index.
    std::vector<engine::Ref<engine::SceneObject>> guns, podsRight, podsLeft;
};

// The gun level's car: an inactive driving template, root and body tagged "Player", with
//   root      GunControl (gunRocket set, gun left to the level), PlayerCar (hp; offScripts
//             the VehicleController and GunControl; press), MatRocket (the two pods)
//   "Launcher" (inactive until rockets are fitted) GunRocket with an AudioSource; under it
//             "Pod R", "Pod L" in rocket index 0's colours and the launch points "RocketE"
//             (right) and "RocketQ" (left) above them, each holding a loaded rocket model
//   "Press"   (inactive) what comes down on the car when it is destroyed: PressForAuto and a
//             Rigidbody without gravity
// Its Rocket is rocket index 0's template (kind 1), exploding into `explosion`.
struct ArmedTemplate {
    CarParts car;
    engine::Ref<GunControl> control;
    engine::Ref<GunRocket> launcher;
    engine::Ref<MatRocket> pods;
    engine::Ref<PlayerCar> health;
};

class ArmedCars {
public:
    static constexpr int kCarCount = 6;

    // The catalogue's price of car `car` (the gun garage's priceCar).
    static int Price(int car);
    // Where a gun stands on car `car`: the middle of the roof, on its top, in the car's
    // space (StartGameGun::posGunAuto). Throws std::out_of_range outside 0..5.
    static engine::Vector3 GunMount(int car);
    // Where the bottom middle of the right (left with right false) pod stands, in the car's
    // space: beside the gun on the roof's edge.
    static engine::Vector3 PodMount(int car, bool right);
    // The health of car `car` in the gun level: dearer cars take more.
    static float Health(int car);

    static ArmedDisplay BuildDisplay(int car, engine::Transform* parent);
    static ArmedTemplate BuildTemplate(int car, const engine::Ref<engine::SceneObject>& explosion);
};

}  // namespace content
