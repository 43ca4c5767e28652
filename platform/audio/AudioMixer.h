#pragma once
// Mixes the engine's playing voices into the sound the speakers play. The frame loop
// hands the voices over once a frame (Submit); the audio device's thread pulls mixed
// frames whenever it needs them (Mix). The two meet only in a short hand-over: Submit
// swaps the new list in under a lock that Mix merely tries, so the audio thread never
// waits for the frame loop, and the frame loop waits at most for a swap.
//
// A voice is followed by its id: a voice handed over again keeps playing where the mixer
// has got to; a new id starts at the position given; a voice left out stops. Volume
// changes glide over one mixed block so they do not click.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace engine {

class AudioMixer {
public:
    struct Voice {
        uint64_t id = 0;
        std::shared_ptr<const AudioClip> clip;  // with samples
        double start = 0;                       // seconds into the clip, for a new voice
        float volume = 1;                       // before the listener's volume
        float pitch = 1;                        // playback speed
        bool loop = false;
    };

    // Interleaved float output of `channels` channels at `sampleRate` frames a second.
    AudioMixer(int sampleRate, int channels);

    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }

    // Frame loop: the voices to play from now on, the listener's volume and pause.
    void Submit(std::vector<Voice> voices, float listenerVolume, bool paused);

    // Audio thread: writes `frames` frames into out (frames * channels() floats).
    void Mix(float* out, int frames);

private:
    struct Set {
        std::vector<Voice> voices;
        float volume = 1;
        bool paused = false;
        bool fresh = false;  // handed over and not yet picked up
    };
    struct Playing {
        uint64_t id = 0;
        double frame = 0;  // position in the clip's frames
        float gain = 0;    // gain at the end of the last block
        bool done = false;
    };

    void PickUp();
    float Target(const Voice& v) const;  // the gain a voice plays at now
    // Adds one voice into out; returns false once it has played to its end.
    bool MixVoice(const Voice& v, Playing& p, float target, float* out, int frames);

    const int sampleRate_;
    const int channels_;

    std::mutex handOver_;
    Set handed_;  // guarded by handOver_

    // Owned by the audio thread.
    Set live_;
    std::vector<Playing> playing_;  // one per live_.voices entry
    std::vector<Playing> previous_;
};

}  // namespace engine
