#pragma once
// What the game's made sounds share: their rate, their headroom and their smooth envelope.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace content {

inline constexpr int kSoundFrequency = 44100;

namespace synth {

inline constexpr double kTau = 2 * std::numbers::pi;
inline constexpr float kPeak = 0.8f;  // headroom under full scale

// Scales the samples so the loudest one reaches kPeak.
inline void Normalise(std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples)
        peak = std::max(peak, std::abs(s));
    if (peak > 0)
        for (float& s : samples)
            s *= kPeak / peak;
}

// A smooth step 0 -> 1 over t in [0, 1], flat at both ends.
inline double Ease(double t) {
    return 0.5 - 0.5 * std::cos(std::numbers::pi * t);
}

}  // namespace synth
}  // namespace content
