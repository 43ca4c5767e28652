#pragma once
// The engine's sounds: every clip that is playing (a source's own clip and the one-shots
// it started, which overlap), the listener volume and pause. Playback follows the real-
// time clock, so sounds go on while the game is paused by time scale and stop when the
// listener is paused. A mixer reads voices() to play them. One per engine.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Ref.h"

namespace engine {

class AudioSource;
class Engine;

class AudioService {
public:
    struct Voice {
        uint64_t id = 0;  // one per start of a clip: a mixer follows the voice by it
        Ref<AudioSource> source;
        std::shared_ptr<AudioClip> clip;
        double position = 0;  // seconds into the clip
        float volumeScale = 1;
        bool oneShot = false;
        double lastUpdate = 0;  // real time the position was last brought forward to
    };

    explicit AudioService(Engine& engine);

    // Brings every voice forward to now and drops the ones that finished.
    void Advance();
    const std::vector<Voice>& voices() const { return voices_; }

    void Start(AudioSource& source, std::shared_ptr<AudioClip> clip, float volumeScale,
               bool oneShot);
    // Stops the source's own clip, and its one-shots too when asked.
    void Stop(const AudioSource& source, bool oneShots);
    bool IsPlaying(const AudioSource& source);
    double Position(const AudioSource& source);  // of its own clip, 0 when not playing

    float volume() const { return volume_; }
    void SetVolume(float v);  // clamped to 0..1
    bool paused() const { return paused_; }
    void SetPaused(bool p);

private:
    Engine& engine_;
    std::vector<Voice> voices_;
    float volume_ = 1;
    bool paused_ = false;
    uint64_t lastVoiceId_ = 0;
};

}  // namespace engine
