#pragma once
// Plays sounds from a scene object: its own clip (Play restarts it, Stop silences it)
// and any number of overlapping one-shots. A source on an inactive object, or a
// disabled one, plays nothing; turning it off stops what it plays.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;  // 0..1
    float pitch = 1;   // playback speed
    bool loop = false;
    bool playOnAwake = true;  // plays its clip each time it is turned on
    bool mute = false;        // plays on, silently

    // Starts `clip` from its beginning, replacing what it played before (one-shots go on).
    void Play();
    // Plays `c` once over whatever is playing; volumeScale multiplies the volume.
    void PlayOneShot(std::shared_ptr<AudioClip> c, float volumeScale = 1);
    // Stops its clip and its one-shots.
    void Stop();
    // Its clip or a one-shot is playing.
    bool isPlaying() const;
    // Seconds into its clip.
    float time() const;

    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroyed() override;

private:
    bool CanPlay() const;
};

}  // namespace engine
