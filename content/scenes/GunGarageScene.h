#pragma once
// The gun mode's garage: the armed cars on a podium, one at a time, with their prices, the
// weapon panel in which the player buys guns and rocket kinds and fits one of each to the car
// on show, and the arena chooser that takes the chosen car into a fight.
//
// Canvas/TopBar, Title and MoneyPlate/Money stay over everything. Under Canvas/GunGarage:
// Previous, Next (the cars), Buy (a car not owned, its price under it), Select (an owned car
// into the fight: the arena chooser), Tuning (the main garage, with this car on show), Guns
// and Rockets (the weapon panel's pages), Back (the main garage). Canvas/Weapons is the weapon
// panel: Guns and Rockets (the pages, each with its title and arrows), GunStats and RocketStats
// (names and bars), Buy, Select (fit it), Back. Canvas/Arenas is the chooser: Arena 1 .. Arena N,
// Back.
#include "platform/core/Scene.h"

namespace content {

void BuildGunGarageScene(engine::Scene& scene);

}  // namespace content
