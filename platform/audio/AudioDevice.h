#pragma once
// Where mixed sound goes: the speakers (the window's device) or nowhere (the null
// device). A device says the format it plays and, once started, pulls from the mixer on a
// thread of its own until stopped.
#include <memory>
#include <string>

#include "platform/audio/AudioMixer.h"

namespace engine {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual std::string name() const = 0;
    virtual int sampleRate() const = 0;
    virtual int channels() const = 0;
    // Starts pulling from the mixer (made in this device's format).
    virtual void Start(std::shared_ptr<AudioMixer> mixer) = 0;
    // Stops pulling; when it returns the mixer is no longer touched.
    virtual void Stop() = 0;
};

}  // namespace engine
