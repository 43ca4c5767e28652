#pragma once
// Timing a piece of the engine against its baseline in the same run: the two sides take
// turns, the one going first alternating from round to round, so neither always meets a warm
// cache and a change in the machine's load hits both alike.
#include <chrono>

namespace bench {

using Steady = std::chrono::steady_clock;

inline double SecondsSince(Steady::time_point start) {
    return std::chrono::duration<double>(Steady::now() - start).count();
}

// One round: runs `a` and `b` once each (`a` first on even rounds), adding each one's time
// in seconds to aSeconds and bSeconds.
template <class A, class B>
void InTurns(long round, A&& a, double& aSeconds, B&& b, double& bSeconds) {
    for (int side = 0; side < 2; ++side) {
        const auto start = Steady::now();
        if ((side == 0) == (round % 2 == 0)) {
            a();
            aSeconds += SecondsSince(start);
        } else {
            b();
            bSeconds += SecondsSince(start);
        }
    }
}

}  // namespace bench
