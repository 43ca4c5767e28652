/*
 * Loads a WAV file through SDL, runs its samples through an audio stream that turns them into
 * 32-bit floats, and builds an AudioClip from the result. Both ends of the stream get the same
 * channels and rate, so only the sample format changes.
 */
#include "platform/window/WavClip.h"

#include <SDL.h>

#include <filesystem>
#include <vector>

namespace engine {

std::shared_ptr<AudioClip> LoadWavClip(const std::string& path, std::string& error) {
    SDL_AudioSpec source{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &source, &data, &length)) {
        error = path + ": " + SDL_GetError();
        return nullptr;
    }
    // Into float samples of the same channels and rate.
    SDL_AudioStream* stream = SDL_NewAudioStream(source.format, source.channels, source.freq,
                                                 AUDIO_F32SYS, source.channels, source.freq);
    if (!stream) {
        error = path + ": " + SDL_GetError();
        SDL_FreeWAV(data);
        return nullptr;
    }
    // Without the flush the stream may hold back the last samples, waiting for more input.
    const bool put =
        SDL_AudioStreamPut(stream, data, int(length)) == 0 && SDL_AudioStreamFlush(stream) == 0;
    SDL_FreeWAV(data);
    std::vector<float> samples;
    if (put) {
        samples.resize(size_t(SDL_AudioStreamAvailable(stream)) / sizeof(float));
        const int got =
            SDL_AudioStreamGet(stream, samples.data(), int(samples.size() * sizeof(float)));
        // The result is in bytes, or -1 on failure, which leaves an empty clip rather than an
        // error.
        samples.resize(got > 0 ? size_t(got) / sizeof(float) : 0);
    }
    SDL_FreeAudioStream(stream);
    if (!put) {
        error = path + ": " + SDL_GetError();
        return nullptr;
    }
    // Cuts a partial frame off the end: with 2 channels, 7 samples become 6.
    samples.resize(samples.size() - samples.size() % source.channels);
    return std::make_shared<AudioClip>(std::filesystem::path(path).stem().string(),
                                       std::move(samples), source.channels, source.freq);
}

}  // namespace engine
