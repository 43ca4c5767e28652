/*
 * Builds a clip either from a bare length or from sample data whose length it works out, and
 * counts its frames.
 */
#include "platform/audio/AudioClip.h"

#include <cmath>
#include <stdexcept>

namespace engine {

AudioClip::AudioClip(std::string name_, float lengthSeconds)
    : name(std::move(name_)),
      length_(std::isfinite(lengthSeconds) && lengthSeconds > 0 ? lengthSeconds : 0) {}

AudioClip::AudioClip(std::string name_, std::vector<float> samples, int channels, int frequency)
    : name(std::move(name_)),
      channels_(channels),
      frequency_(frequency),
      data_(std::move(samples)) {
    if (channels <= 0 || frequency <= 0 || data_.size() % size_t(channels) != 0)
        throw std::invalid_argument("audio clip " + name + ": samples do not fit its format");
    // Whole frames over the rate: 96000 floats in 2 channels at 48000 are 48000 frames, so 1
    // second.
    length_ = float(double(this->samples()) / frequency);
}

int AudioClip::samples() const {
    return frequency_ > 0 ? int(data_.size() / size_t(channels_)) : 0;
}

}  // namespace engine
