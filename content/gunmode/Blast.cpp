#include "content/gunmode/Blast.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "content/AssetCache.h"
#include "content/sounds/Synth.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Objects.h"
#include "platform/graphics/ParticleSystem.h"

namespace content {

namespace {

// A blast of `seconds`: low-passed noise over a falling thump of `thump` Hz, with a sharp
// attack and an exponential fall over `decay` seconds.
std::shared_ptr<engine::AudioClip> MakeBlastClip(const char* name, double seconds, double decay,
                                                 double thump, double smooth) {
    const int n = int(seconds * kSoundFrequency);
    std::vector<float> samples(size_t(n), 0.0f);
    uint32_t noise = 0x9e3779b9u;  // the same blast at every run
    double low = 0;
    for (int k = 0; k < n; ++k) {
        const double t = double(k) / kSoundFrequency;
        const double left = double(n - 1 - k) / kSoundFrequency;
        noise = noise * 1664525u + 1013904223u;
        const double white = double(noise >> 8) / double(1u << 23) - 1.0;
        low += (white - low) * smooth;
        const double pitch = thump * (1.0 + 2.0 * std::exp(-t / 0.05));
        const double level = synth::Ease(std::min(1.0, t / 0.004)) * std::exp(-t / decay) *
                             synth::Ease(std::min(1.0, left / 0.02));
        samples[size_t(k)] = float(level * (low * 1.4 + 0.8 * std::sin(synth::kTau * pitch * t)));
    }
    synth::Normalise(samples);
    return std::make_shared<engine::AudioClip>(name, std::move(samples), 1, kSoundFrequency);
}

struct Burst {
    const char* name;
    float duration, rate, lifetime, speed, size, gravity, spread;
    engine::Color colour;
};

void AddBurst(engine::Transform& parent, const Burst& b) {
    auto ps = engine::CreateObject(b.name, parent)->AddComponent<engine::ParticleSystem>();
    ps->loop = false;
    ps->duration = b.duration;
    ps->emissionRate = b.rate;
    ps->startLifetime = b.lifetime;
    ps->startSpeed = b.speed;
    ps->startSize = b.size;
    ps->gravityModifier = b.gravity;
    ps->spread = b.spread;
    ps->startColor = b.colour;
    ps->maxParticles = 200;
}

}  // namespace

const std::shared_ptr<engine::AudioClip>& Blast::Sound() {
    static AssetCache<std::shared_ptr<engine::AudioClip>> clip(
        [](const int&) { return MakeBlastClip("Explosion", 1.0, 0.22, 55, 0.08); });
    return clip[0];
}

const std::shared_ptr<engine::AudioClip>& Blast::HitSound() {
    static AssetCache<std::shared_ptr<engine::AudioClip>> clip(
        [](const int&) { return MakeBlastClip("Hit spark", 0.12, 0.025, 180, 0.5); });
    return clip[0];
}

engine::Ref<engine::SceneObject> Blast::Template(Size size) {
    const bool large = size == Size::Large;
    auto root = engine::CreateTemplate(large ? "Explosion" : "Hit spark");
    // Fire bursts out fast and dies in half a second; smoke rolls out slower, rises and
    // stays about three times as long; the flash is a few big bright sprites at once.
    const float k = large ? 1.0f : 0.3f;
    AddBurst(root->transform(), {"Fire",
                                 0.12f,
                                 large ? 500.0f : 150.0f,
                                 0.5f,
                                 7 * k,
                                 1.3f * k,
                                 0.1f,
                                 180,
                                 {1.0f, 0.55f, 0.12f, 1}});
    AddBurst(root->transform(), {"Smoke",
                                 0.3f,
                                 large ? 120.0f : 30.0f,
                                 large ? 1.6f : 0.6f,
                                 2.0f * k,
                                 2.2f * k,
                                 -0.06f,
                                 70,
                                 {0.3f, 0.28f, 0.26f, 0.85f}});
    AddBurst(root->transform(), {"Flash", 0.05f, 60, 0.12f, 0, 5 * k, 0, 0, {1, 0.95f, 0.75f, 1}});
    auto sound = root->AddComponent<engine::AudioSource>();
    sound->clip = large ? Sound() : HitSound();
    sound->volume = large ? 1.0f : 0.5f;
    sound->playOnAwake = true;
    return root;
}

}  // namespace content
