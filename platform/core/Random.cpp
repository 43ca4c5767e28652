#include "platform/core/Random.h"

#include <random>

#include "platform/core/SharedState.h"

namespace engine {
namespace {

constexpr uint32_t kStartSeed = 5489u;

std::mt19937& generator() {
    static std::mt19937 g{kStartSeed};
    return g;
}

// Every engine starts the sequence from the same seed, so a run that seeds nothing repeats
// too.
const SharedState shared([] { generator().seed(kStartSeed); });

}  // namespace

void Random::InitState(uint32_t seed) {
    generator().seed(seed);
}

int Random::Range(int min, int max) {
    // The distribution needs its lower bound no greater than max - 1; Range(0, 3) draws 0, 1 or 2.
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(generator());
}

float Random::value() {
    // 24 random bits over 2^24 - 1 reaches both 0 and 1 exactly.
    return float(generator()() >> 8) / float((1u << 24) - 1);
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

}  // namespace engine
