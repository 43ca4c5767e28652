#include "content/sounds/WeaponSounds.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "content/AssetCache.h"
#include "content/sounds/Synth.h"

namespace content {

namespace {

// Noise that is the same at every run.
struct Noise {
    uint32_t state = 0x2545F491u;
    explicit Noise(uint32_t seed = 0x2545F491u) : state(seed) {}
    float operator()() {
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) / float(1u << 23) - 1;
    }
};

// `length` seconds of samples, sample k from make(t, left) (both in seconds), normalised.
template <class Make>
std::shared_ptr<engine::AudioClip> Made(const char* name, double length, Make make) {
    const int n = int(length * kSoundFrequency);
    std::vector<float> samples(n);
    for (int k = 0; k < n; ++k)
        samples[k] = float(make(double(k) / kSoundFrequency, double(n - 1 - k) / kSoundFrequency));
    synth::Normalise(samples);
    return std::make_shared<engine::AudioClip>(name, std::move(samples), 1, kSoundFrequency);
}

}  // namespace

std::shared_ptr<engine::AudioClip> MakeGunShotClip() {
    constexpr double kAttack = 0.001, kEnd = 0.01;
    Noise noise;
    double low = 0;
    return Made("Gun shot", 0.18, [&](double t, double left) {
        low += 0.08 * (noise() - low);  // the noise, smoothed: the thump's body
        const double edges =
            synth::Ease(std::min(1.0, t / kAttack)) * synth::Ease(std::min(1.0, left / kEnd));
        const double crack = std::exp(-t / 0.012) * noise();
        const double thump = std::exp(-t / 0.05) * (3 * low + 0.4 * std::sin(synth::kTau * 90 * t));
        return edges * (crack + thump);
    });
}

std::shared_ptr<engine::AudioClip> MakeRocketLaunchClip() {
    constexpr double kLength = 0.6;
    Noise noise;
    double hiss = 0;
    return Made("Rocket launch", kLength, [&](double t, double) {
        hiss += 0.3 * (noise() - hiss);
        const double swell = std::sin(std::numbers::pi * t / kLength);
        return swell * swell * (hiss + 0.2 * std::sin(synth::kTau * (220 - 120 * t) * t));
    });
}

std::shared_ptr<engine::AudioClip> MakeLaserClip() {
    constexpr double kLength = 0.25, kEnd = 0.02;
    double phase = 0;
    return Made("Laser", kLength, [&](double t, double left) {
        phase += synth::kTau * (1800 - 5000 * t) / kSoundFrequency;  // a falling whistle
        const double fade = std::exp(-t / 0.08) * synth::Ease(std::min(1.0, left / kEnd));
        return fade * (std::sin(phase) + 0.3 * std::sin(2 * phase));
    });
}

// A blast of `seconds`: low-passed noise over a falling thump of `thump` Hz, with a sharp
// attack and an exponential fall over `decay` seconds.
std::shared_ptr<engine::AudioClip> MakeBlast(const char* name, double seconds, double decay,
                                             double thump, double smooth) {
    Noise noise(0x9e3779b9u);
    double low = 0;
    return Made(name, seconds, [&](double t, double left) {
        low += (noise() - low) * smooth;
        const double pitch = thump * (1.0 + 2.0 * std::exp(-t / 0.05));
        const double level = synth::Ease(std::min(1.0, t / 0.004)) * std::exp(-t / decay) *
                             synth::Ease(std::min(1.0, left / 0.02));
        return level * (low * 1.4 + 0.8 * std::sin(synth::kTau * pitch * t));
    });
}

std::shared_ptr<engine::AudioClip> MakeExplosionClip() {
    return MakeBlast("Explosion", 1.0, 0.22, 55, 0.08);
}

std::shared_ptr<engine::AudioClip> MakeHitClip() {
    return MakeBlast("Hit spark", 0.12, 0.025, 180, 0.5);
}

const WeaponSounds& WeaponSounds::Shared() {
    static AssetCache<WeaponSounds> sounds([](const int&) {
        return WeaponSounds{MakeGunShotClip(), MakeRocketLaunchClip(), MakeLaserClip(),
                            MakeExplosionClip(), MakeHitClip()};
    });
    return sounds[0];
}

}  // namespace content
