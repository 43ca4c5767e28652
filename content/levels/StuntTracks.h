#pragma once
// The Xtreme mode's stunt tracks, made in code: level k (0 .. kLevels - 1) is a run-up onto a
// catapult that throws the car over a gap onto a landing zone, then a row of stunts (ramps
// over gaps, narrow beams, drops to a lower deck, each ending on a landing zone) and the
// finish marker at the end. The seed picks the order of the stunts; k sets how many there
// are and how hard each is: later levels have more stunts, wider gaps, narrower beams and
// deeper drops. Every deck runs straight along +z, so a car driven straight ahead reaches
// the finish; falling off lands in the fall zone far below.
//
// Names in a track: "Run-up", "Catapult", "Catapult Zone", "Landing", then per stunt n
// (from 1) "Ramp n" + "Deck n", "Beam n" + "Deck n" or "Drop n" (the lower deck), and
// "Finish" (the marker), "Fall" (the zone).
#include <cstdint>

#include "content/levels/LevelDescription.h"

namespace content {

class StuntTracks {
public:
    static constexpr int kLevels = 19;  // one per entry of the Xtreme reward table
    static constexpr uint32_t kSeed = 7;  // the seed of the game's own tracks

    // Track k made from `seed`; throws std::out_of_range for k outside 0 .. kLevels - 1.
    static LevelDescription Make(uint32_t seed, int k);
};

}  // namespace content
