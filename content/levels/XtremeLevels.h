#pragma once
// The Xtreme levels in the level host: the stunt tracks (StuntTracks) as templates of
// StartGameX ("Xtreme"), which places the chosen one at the origin and lets the start button
// fire the catapult on its root. The host builds the level's frame (spawn, camera, drive
// controls), the start button, the win panel that shows the level's reward and the fall's
// lose panel, and a walk about the track (WalkAbout on the host). The car driven is the one
// chosen in the garage.
//
// Where scripts find things, besides the level host's:
//   Stunt <n>(Clone)             the level placed: its decks, Catapult, Catapult Zone, Finish
//   Canvas/Drive/Start           the start button, shown while the car is on the catapult
//   Canvas/Drive/Walk            leaves the stopped car for a walk about the track (the
//                                walker "Walker", its camera on "Walker/Head"), and back
//   Canvas/Won                   the win panel: Reward, Next (the next level), Menu, Garage
//   Canvas/Lose                  the fall's panel: Restart, Garage
#include <vector>

#include "content/levels/LevelDescription.h"

namespace content {

class XtremeLevels {
public:
    // The game's stunt tracks, by level number.
    static std::vector<LevelDescription> Make();
    // Builds the set-up of Xtreme level `level` into the scene being built; throws
    // LevelError for a level the game does not have.
    static void Build(int level);
};

}  // namespace content
