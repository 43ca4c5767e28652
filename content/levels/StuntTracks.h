#pragma once
// The Xtreme mode's stunt tracks, made in code: level k (0 .. kLevels - 1) is a run-up, a
// row of stunts (ramps over gaps, narrow beams, drops to a lower deck, each onto a railed
// landing deck), an approach to a catapult on which the car stops, and the landing zone the
// catapult throws it onto, which is all of it the finish. The seed picks the order of the
// stunts; k sets how many there are (one to five) and how hard each is: later levels have
// wider gaps, narrower beams and deeper drops. Every deck runs straight along +z; falling
// off lands in the fall zone far below.
//
// Names in a track: "Run-up", per stunt n (from 1) "Ramp n" + "Deck n", "Beam n" + "Deck n"
// or "Drop n" (the lower deck), the railed decks' barriers "<deck> Left" and "<deck> Right",
// then "Approach", "Catapult", "Catapult Zone", "Landing", "Landing Wall", and the pieces
// "Finish" (the marker over the landing) and "Fall" (the zone).
#include <cstdint>

#include "content/levels/LevelDescription.h"

namespace content {

class StuntTracks {
public:
    static constexpr int kLevels = 19;    // one per entry of the Xtreme reward table
    static constexpr uint32_t kSeed = 7;  // the seed of the game's own tracks

    // Track k made from `seed`; throws std::out_of_range for k outside 0 .. kLevels - 1.
    static LevelDescription Make(uint32_t seed, int k);
};

}  // namespace content
