#include "content/sounds/UiSounds.h"

#include <vector>

#include "content/AssetCache.h"
#include "content/sounds/Synth.h"

namespace content {

std::shared_ptr<engine::AudioClip> MakeClickClip() {
    constexpr double kLength = 0.045, kAttack = 0.002, kDecay = 0.009;  // seconds
    constexpr double kTone = 1900, kBody = 620;                         // Hz
    const int n = int(kLength * kSoundFrequency);
    std::vector<float> samples(n);
    for (int k = 0; k < n; ++k) {
        const double t = double(k) / kSoundFrequency;
        const double left = double(n - 1 - k) / kSoundFrequency;
        // A quick rise, an exponential fall, and a last fade so the end is silent.
        const double level = synth::Ease(std::min(1.0, t / kAttack)) * std::exp(-t / kDecay) *
                             synth::Ease(std::min(1.0, left / kAttack));
        samples[k] = float(
            level * (std::sin(synth::kTau * kTone * t) + 0.5 * std::sin(synth::kTau * kBody * t)));
    }
    synth::Normalise(samples);
    return std::make_shared<engine::AudioClip>("Click", std::move(samples), 1, kSoundFrequency);
}

const UiSounds& UiSounds::Shared() {
    // Made once per process: a clip never changes.
    static AssetCache<UiSounds> sounds([](const int&) { return UiSounds{MakeClickClip()}; });
    return sounds[0];
}

}  // namespace content
