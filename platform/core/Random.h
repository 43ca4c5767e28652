#pragma once
// The game's random numbers: one seedable generator shared by all logic. Every engine starts
// it from the same seed; InitState (a script's `seed`) starts it from another.
#include <cstdint>

namespace engine {

struct Random {
    static void InitState(uint32_t seed);
    // An integer in [min, max); min when max <= min.
    static int Range(int min, int max);
    // A float in [min, max], both ends included.
    static float Range(float min, float max);
    // A float in [0, 1].
    static float value();
};

}  // namespace engine
