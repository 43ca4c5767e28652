#pragma once
// The gun mode's weapon sounds, made by code: a gun's report, a rocket's launch and a robot's
// laser. Mono, 44.1 kHz, never louder than full scale; made once per process and shared by every
// engine.
#include <memory>

#include "platform/audio/AudioClip.h"

namespace content {

// A sharp crack with a short low thump under it, silent at both ends.
std::shared_ptr<engine::AudioClip> MakeGunShotClip();
// A rushing hiss that swells and fades over about half a second.
std::shared_ptr<engine::AudioClip> MakeRocketLaunchClip();

// A robot's laser: a bright whistle falling away within a quarter of a second.
std::shared_ptr<engine::AudioClip> MakeLaserClip();

// A blast: a thump under a burst of noise that dies away within a second.
std::shared_ptr<engine::AudioClip> MakeExplosionClip();
// A shot's hit: a crack of a tenth of a second.
std::shared_ptr<engine::AudioClip> MakeHitClip();

struct WeaponSounds {
    std::shared_ptr<engine::AudioClip> shot, launch, laser, explosion, hit;

    static const WeaponSounds& Shared();
};

}  // namespace content
