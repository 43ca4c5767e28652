#pragma once
// The Xtreme mode's stunt tracks, made in code: level k (0 .. kLevels - 1) is a run-up, a
// row of stunts (ramps over gaps, narrow beams, drops to a lower deck, each onto a railed
// landing deck), an approach to a catapult on which the car stops, and the landing zone the
// catapult throws it onto, which is all of it the finish. The seed picks the order of the
// stunts; k sets how many there are (one to five) and how hard each is: later levels have
// wider gaps, narrower beams and deeper drops. Some later levels (HasLoop) open with a
// vertical loop, higher the later the level: a longer run-up whose rails close in on the
// loop, and a wide deck where the loop comes down to the right, its rails closing in to a
// chute that sends the car on straight, from which the rest of the track runs on. Every deck runs
// straight along +z; falling off lands in the fall zone far below.
//
// Names in a track: "Run-up", on a loop level its rails "Run-up Left" and "Run-up Right",
// "Loop 1" and the deck it comes down on "Deck 1" (its rails "Deck 1 Left" and "Deck 1 Right",
// then "Deck 1 Left Chute" and "Deck 1 Right Chute"); per stunt n (from 1, after a loop from 2)
// "Ramp n" + "Deck n", "Beam n" + "Deck n" or "Drop n" (the lower deck), the railed decks'
// barriers "<deck> Left" and "<deck> Right", then "Approach", "Catapult", "Catapult Zone",
// "Landing", "Landing Wall", and the pieces "Finish" (the marker over the landing) and
// "Fall" (the zone).
#include <cstdint>

#include "content/levels/LevelDescription.h"

namespace content {

class StuntTracks {
public:
    static constexpr int kLevels = 19;    // one per entry of the Xtreme reward table
    static constexpr uint32_t kSeed = 7;  // the seed of the game's own tracks

    // Whether track k opens with a loop: from the seventh level on, every third.
    static bool HasLoop(int k);
    // Track k made from `seed`; throws std::out_of_range for k outside 0 .. kLevels - 1.
    static LevelDescription Make(uint32_t seed, int k);
};

}  // namespace content
