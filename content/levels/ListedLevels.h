#pragma once
// The level list's levels, in list order: the game's own level files, each played in its own
// scene at BuildIndex::FirstLevel + its place in the list.
#include <array>
#include <string_view>

#include "content/BuildIndex.h"

namespace content {

inline constexpr std::array<std::string_view, BuildIndex::ListedLevels> kListedLevels = {
    "finish-run.json",         // a finish on a road in the air: falling off loses
    "parking.json",            // park between the cones, touching none of the parked barriers
    "laps.json",               // two gates round a block, barriers beside the track
    "against-the-clock.json",  // the finish before the time is up
    "push-them-off.json",      // push enemy cars off a platform, not falling yourself
    "gaps.json",               // jump the gaps; a fall puts the car back before the gap
    "debris.json",             // wait for the debris to clear, then race the clock
    "final-push.json",         // push-off on a narrow deck against the clock
};

}  // namespace content
