#pragma once
// The garage and main menu (build index 0): the profile, the catalogue of the twelve cars on
// a lit stage with their plates and roof kits, the garage controller with its controls, the
// tuning workshop, the daily reward and the way into the levels.
//
// Where scripts find things (the README lists them too):
//   Profile                       the profile (SaveManager), kept across scene loads
//   Canvas/Garage                 the garage UI, shown once the profile is loaded
//     CarName Money AddMoney       the car on show, the money label and its "+" button
//     Previous Next                step through the cars
//     Actions                      what can be done with an available car; hidden, with
//                                  everything in it, while a car to download is on show
//     Actions/Buy Actions/Buy/Price  buy a car not owned, and its price
//     Actions/Select Actions/Tuning  choose an owned car for play; open the tuning workshop
//     Actions/Play                 go back to the chosen car and open the level choice
//     Picture Download Downloading  a car to download: its picture, the control, the indicator
//   Canvas/Levels                 the level choice: Drive (the test ground), Levels (the level
//                                 list), Courses (the crash-course chooser), Drift (the drift
//                                 levels), Bus run (its chooser), Xtreme (its menu), Back
//   Canvas/Courses                the crash-course chooser: Course 1..6, Back
//   Canvas/Tuning                 the tuning workshop (GarageWorkshop.h lists its panels):
//     Menu                        Paint Interior Wheels Suspension Stickers Tint Plate Lights,
//                                 Back (out of the workshop)
//     Paint Wheels StickerMenu Stickers Suspension Tint Plate Lights   the panels, each with
//                                 its Buy (Buy/Price its price) and its Back to the menu
//   Canvas/Reward/Panel           the daily reward: Days/Day 1..Day 7, Take
//   Showroom/<car name>           the car objects (Pipit, Orvane ...), one active at a time;
//                                 PlateFront/Plate and PlateBack/Plate their plates,
//                                 Body/FlashLights the roof kit of Orvane, Warden and Haulby
//   Canvas/Garage/Links/MoreGames, RateUs   the web links: more games, the store page
//   Canvas/Offline                the notice shown while the internet is not reachable
//   Camera Pan                    the finger pan the garage camera stands off its framing by
//   Start-up                      the attribution start-up (TInit)
//   Main Camera                   the garage camera; the workshop's Interior Camera, Wheel
//                                 Camera, Side Camera and Rear Camera (the window flags)
#include "platform/core/Scene.h"

namespace content {

void BuildGarageScene(engine::Scene& scene);

}  // namespace content
