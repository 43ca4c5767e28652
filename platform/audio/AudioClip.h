#pragma once
// A sound asset: its name and length, and the samples when it was loaded from data
// (interleaved floats -1..1). Shared by every source that plays it.
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    std::string name;

    AudioClip() = default;
    // A clip known by its length only (headless runs, tests).
    AudioClip(std::string name_, float lengthSeconds);
    // Throws std::invalid_argument unless channels and frequency are positive and the
    // samples fill whole frames.
    AudioClip(std::string name_, std::vector<float> samples, int channels, int frequency);

    float length() const { return length_; }  // seconds
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }  // frames per second; 0 without samples
    int samples() const;                          // frames
    const std::vector<float>& data() const { return data_; }

private:
    float length_ = 0;
    int channels_ = 1;
    int frequency_ = 0;
    std::vector<float> data_;
};

}  // namespace engine
