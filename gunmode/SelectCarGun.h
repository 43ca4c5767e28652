#pragma once
// The car browser of the gun garage: shows one armed car at a time, steps through them,
// buys the one on show with the shared money and makes it the car taken into the arena.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Probe.h"
#include "platform/ui/Text.h"

class SelectCarGun : public engine::Behaviour {
public:
    static int i;       // the car index on show
    static int lenCar;  // how many cars the gun garage shows

    engine::Ref<engine::SceneObject> Buy;                // shown for a car not owned
    engine::Ref<engine::SceneObject> Select;             // shown for an owned car
    engine::Ref<engine::SceneObject> Tuning;             // shown for an owned car
    std::vector<engine::Ref<engine::SceneObject>> cars;  // the display car of each car index
    engine::Ref<engine::Text> textPriceCar;              // the price of a car not owned
    std::vector<int> priceCar;                           // by car index

    // What scripts read: "SelectCarGun.i", the car on show; "SelectCarGun.owned", whether
    // the player owns it.
    static void DescribeProbes(engine::ProbeList<SelectCarGun>& probes);

    // The car the garage opens on: the chosen car, or the first car when the chosen one
    // lies beyond the gun garage's cars (the main garage has more).
    static int CarToShow(int chosen, int count) {
        return chosen >= 0 && chosen < count ? chosen : 0;
    }

    // Opens on the chosen car, with the controls its ownership asks for.
    void Start() override;
    void nextCar(bool next);
    void OnOff(bool on);  // shows or hides the car on show
    void selectCar();     // the car on show goes into the arena
    void BuyResult();     // buys the car on show

private:
    void ShowControls();
};
