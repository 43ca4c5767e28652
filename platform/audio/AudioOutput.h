#pragma once
// Sound out of the engine: once a frame, at its start, the playing voices (with their
// sources' volume, pitch, loop and mute, and the listener's volume and pause) are handed
// to the mixer, which an audio device plays on its own thread. Until a device is set the
// mixer plays into a null device that mixes only when asked. One per engine.
#include <memory>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMixer.h"

namespace engine {

class Engine;

class AudioOutput {
public:
    explicit AudioOutput(Engine& engine);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Stops the old device, then plays through the new one with a mixer in its format.
    void SetDevice(std::unique_ptr<AudioDevice> device);
    AudioDevice& device() { return *device_; }
    AudioMixer& mixer() { return *mixer_; }

    // What the frame loop hands over (called at the start of every frame).
    void HandOver();

private:
    Engine& engine_;
    std::shared_ptr<AudioMixer> mixer_;
    std::unique_ptr<AudioDevice> device_;
};

}  // namespace engine
