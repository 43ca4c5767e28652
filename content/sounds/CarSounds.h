#pragma once
// Sounds of the cars that no file provides, made by code: a siren's wail and four signal
// horns. Mono, 44.1 kHz, never louder than full scale.
#include <array>
#include <memory>

#include "content/sounds/Synth.h"
#include "platform/audio/AudioClip.h"

namespace content {

inline constexpr int kHornCount = 4;

// One rise and fall of a siren's wail. It loops: its end runs on into its start without a
// step in pitch, level or phase.
std::shared_ptr<engine::AudioClip> MakeSirenClip();
// Horn 1..4: short blasts of two tones sounding together, each horn with its own pitch and
// rhythm; each starts and ends in silence. Throws std::out_of_range for another number.
std::shared_ptr<engine::AudioClip> MakeHornClip(int number);

// The clips of the process: made on first use, shared by every kit, scene load and engine.
struct CarSounds {
    std::shared_ptr<engine::AudioClip> siren;
    std::array<std::shared_ptr<engine::AudioClip>, kHornCount> horns;  // horn k at k - 1

    static const CarSounds& Shared();
};

}  // namespace content
