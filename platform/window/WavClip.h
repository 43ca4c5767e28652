#pragma once
// Sound clips from WAV files (any format SDL reads: PCM of 8 to 32 bits, float, mu-law,
// ADPCM), as engine clips of float samples with the file's channels and rate.
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"

namespace engine {

// The clip named after the file, or null with the reason in `error`.
std::shared_ptr<AudioClip> LoadWavClip(const std::string& path, std::string& error);

}  // namespace engine
