#include "content/sounds/CarSounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/AssetCache.h"

namespace content {

using synth::Ease;
using synth::kTau;
using synth::Normalise;

std::shared_ptr<engine::AudioClip> MakeSirenClip() {
    constexpr double kLength = 2.4, kRise = 0.4;  // seconds; share of the cycle spent rising
    constexpr double kLow = 650, kHigh = 1450;    // Hz
    constexpr double kDrive = 2.2;                // soft clipping: the siren's buzz
    const int n = int(kLength * kSoundFrequency);

    // The pitch rises, then falls back, flat at the turns; the steps of phase are then
    // stretched a hair so the clip holds a whole number of cycles and its end meets its start.
    std::vector<double> step(n);
    double total = 0;
    for (int k = 0; k < n; ++k) {
        const double t = double(k) / n;
        const double sweep = t < kRise ? Ease(t / kRise) : 1 - Ease((t - kRise) / (1 - kRise));
        step[k] = kTau * (kLow + (kHigh - kLow) * sweep) / kSoundFrequency;
        total += step[k];
    }
    const double stretch = std::round(total / kTau) * kTau / total;

    std::vector<float> samples(n);
    double phase = 0;
    const double norm = std::tanh(kDrive);
    for (int k = 0; k < n; ++k) {
        samples[k] = float(std::tanh(kDrive * std::sin(phase)) / norm + 0.15 * std::sin(2 * phase));
        phase += step[k] * stretch;
    }
    Normalise(samples);
    return std::make_shared<engine::AudioClip>("Siren", std::move(samples), 1, kSoundFrequency);
}

std::shared_ptr<engine::AudioClip> MakeHornClip(int number) {
    struct Horn {
        double low, ratio;  // the lower tone (Hz) and the upper tone's ratio to it
        int blasts;
        double blast, gap;  // seconds
    };
    static constexpr Horn kHorns[kHornCount] = {
        {415, 5.0 / 4, 1, 0.45, 0},     // a saloon's horn
        {466, 5.0 / 4, 2, 0.15, 0.07},  // a double toot
        {587, 6.0 / 5, 1, 0.30, 0},     // a small car's beep
        {233, 4.0 / 3, 1, 0.80, 0},     // a lorry's horn
    };
    if (number < 1 || number > kHornCount)
        throw std::out_of_range("no horn " + std::to_string(number));
    const Horn& horn = kHorns[number - 1];
    constexpr double kAttack = 0.012, kRelease = 0.04;

    const int blast = int(horn.blast * kSoundFrequency), gap = int(horn.gap * kSoundFrequency);
    std::vector<float> samples(size_t(horn.blasts) * blast + size_t(horn.blasts - 1) * gap, 0.0f);
    const double tones[2] = {horn.low, horn.low * horn.ratio};
    for (int b = 0; b < horn.blasts; ++b) {
        const int first = b * (blast + gap);
        for (int k = 0; k < blast; ++k) {
            const double t = double(k) / kSoundFrequency;
            const double left = double(blast - 1 - k) / kSoundFrequency;
            const double level =
                Ease(std::min(1.0, t / kAttack)) * Ease(std::min(1.0, left / kRelease));
            // Each tone a buzzing reed: its harmonics falling off as 1/h, kept below Nyquist.
            double s = 0;
            for (double f : tones)
                for (int h = 1; h <= 8 && h * f < 0.45 * kSoundFrequency; ++h)
                    s += std::sin(kTau * f * h * t) / h;
            samples[first + k] = float(level * s);
        }
    }
    Normalise(samples);
    return std::make_shared<engine::AudioClip>("Horn" + std::to_string(number), std::move(samples),
                                               1, kSoundFrequency);
}

const CarSounds& CarSounds::Shared() {
    // Made once per process: a clip never changes.
    static AssetCache<CarSounds> sounds([](const int&) {
        CarSounds made;
        made.siren = MakeSirenClip();
        for (int k = 0; k < kHornCount; ++k)
            made.horns[k] = MakeHornClip(k + 1);
        return made;
    });
    return sounds[0];
}

}  // namespace content
