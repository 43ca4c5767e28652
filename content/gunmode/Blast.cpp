#include "content/gunmode/Blast.h"

#include "content/sounds/WeaponSounds.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Objects.h"
#include "platform/graphics/ParticleSystem.h"

namespace content {

namespace {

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
    sound->clip = large ? WeaponSounds::Shared().explosion : WeaponSounds::Shared().hit;
    sound->volume = large ? 1.0f : 0.5f;
    sound->playOnAwake = true;
    return root;
}

}  // namespace content
