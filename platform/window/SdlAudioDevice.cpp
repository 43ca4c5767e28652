/*
 * Plays a mixer through SDL, which calls Callback on its own thread whenever it needs more
 * samples. Open leaves the device paused, so nothing is pulled until Start sets the mixer and
 * unpauses. That thread reads the mixer pointer too, so Start and Stop change it only under the
 * device lock.
 */
#include "platform/window/SdlAudioDevice.h"

#include <SDL.h>

#include <cstring>

namespace engine {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no sound (") + SDL_GetError() + ")";
        return nullptr;
    }
    std::unique_ptr<SdlAudioDevice> d(new SdlAudioDevice());
    SDL_AudioSpec want{}, got{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioDevice::Callback;
    // The callback keeps this raw pointer; returning the unique_ptr moves ownership, not the
    // object, so it stays valid.
    want.userdata = d.get();
    d->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (d->device_ == 0) {
        error = std::string("no sound device (") + SDL_GetError() + ")";
        // device_ is still 0 here, so the destructor skips its own quit and the subsystem is
        // released once.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    d->rate_ = got.freq;
    d->channels_ = got.channels;
    const char* driver = SDL_GetCurrentAudioDriver();
    d->name_ = std::string("SDL ") + (driver ? driver : "audio");
    return d;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (device_) {
        SDL_CloseAudioDevice(device_);  // waits for the callback to finish
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioDevice::Callback(void* self, unsigned char* stream, int bytes) {
    auto* d = static_cast<SdlAudioDevice*>(self);
    // A frame is one sample per channel: 8192 bytes of stereo float give 8192 / 4 / 2 = 1024
    // frames.
    const int frames = bytes / int(sizeof(float)) / d->channels_;
    if (d->mixer_)
        d->mixer_->Mix(reinterpret_cast<float*>(stream), frames);
    else
        std::memset(stream, 0, size_t(bytes));
}

void SdlAudioDevice::Start(std::shared_ptr<AudioMixer> mixer) {
    SDL_LockAudioDevice(device_);
    mixer_ = std::move(mixer);
    SDL_UnlockAudioDevice(device_);
    SDL_PauseAudioDevice(device_, 0);
}

void SdlAudioDevice::Stop() {
    SDL_PauseAudioDevice(device_, 1);
    SDL_LockAudioDevice(device_);  // the callback is not running past this
    mixer_.reset();
    SDL_UnlockAudioDevice(device_);
}

}  // namespace engine
