#pragma once
// The speakers: an SDL2 audio device playing 32-bit float stereo, whose audio thread
// pulls from the mixer.
#include <memory>
#include <string>

#include "platform/audio/AudioDevice.h"

namespace engine {

class SdlAudioDevice : public AudioDevice {
public:
    // The default output device, or null with the reason in `error`.
    static std::unique_ptr<SdlAudioDevice> Open(std::string& error);
    ~SdlAudioDevice() override;

    std::string name() const override { return name_; }
    int sampleRate() const override { return rate_; }
    int channels() const override { return channels_; }
    void Start(std::shared_ptr<AudioMixer> mixer) override;
    void Stop() override;

private:
    SdlAudioDevice() = default;
    static void Callback(void* self, unsigned char* stream, int bytes);

    unsigned device_ = 0;
    int rate_ = 48000, channels_ = 2;
    std::string name_;
    std::shared_ptr<AudioMixer> mixer_;  // read by the audio thread while it runs
};

}  // namespace engine
