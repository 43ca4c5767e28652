#pragma once
// The level host (build index 1): builds the set-up of the mode the player came in from
// (LevelEntry): a crash course (CrashCourses.h), or the plain drive of the level to play
// (LevelToPlay: a level chosen before loading, by default the test ground, a flat ground
// with ramps and walls). In it the chosen car is built with its stored look and driven,
// with on-screen pedals and steering, the keyboard's arrow keys or WASD, and a way back to
// the garage.
//
// Where scripts find things:
//   Set-up                       the level's car set-up (StartGame)
//   <car name>(Clone)            the car built for the level, tagged "Player"; its plates at
//                                PlateFront/Plate and PlateBack/Plate, its roof kit (Orvane,
//                                Warden, Haulby) at Body/FlashLights
//   Canvas/Drive                 the level's game controller: shown once the car is built
//     Gas Brake Left Right       the hold controls
//     Garage                     back to the garage
//     Siren                      a car with a fitted roof kit: Lights, Siren, Horn 1 .. Horn 4
//                                (the keys Q, H, E R T Y do the same)
//   Main Camera                  the chase camera
#include "platform/core/Scene.h"

namespace content {

void BuildLevelHostScene(engine::Scene& scene);

}  // namespace content
