/*
 * Keeps the list of playing voices and moves their positions by the engine's real-time clock.
 * Advance runs in the input phase and again inside Start, IsPlaying, Position and SetPaused, so
 * they work with the present moment and not the last frame. It also drops finished voices, so a
 * source is playing exactly while it has a voice in the list.
 */
#include "platform/audio/AudioService.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

namespace engine {

AudioService::AudioService(Engine& engine) : engine_(engine) {
    engine_.Attach(Phase::Input, "audio", [this] { Advance(); });
}

void AudioService::Advance() {
    const double now = engine_.realtimeSinceStartup();
    size_t kept = 0;
    for (size_t i = 0; i < voices_.size(); ++i) {
        Voice& v = voices_[i];
        AudioSource* s = v.source.get();
        if (!s || !v.clip) continue;
        const double dt = paused_ ? 0 : now - v.lastUpdate;
        // Brought forward during a pause as well, so the paused time is not added to the position
        // afterwards.
        v.lastUpdate = now;
        v.position += dt * std::abs(double(s->pitch));
        const double length = v.clip->length();
        if (v.position >= length) {
            if (v.oneShot || !s->loop || length <= 0) continue;  // finished
            // Keeps the overshoot: a 2 second loop that has reached 5.5 goes on at 1.5.
            v.position = std::fmod(v.position, length);
        }
        // Kept voices slide down over the dropped ones in their order; the test avoids moving a
        // voice onto itself.
        if (kept != i) voices_[kept] = std::move(v);
        ++kept;
    }
    voices_.resize(kept);
}

void AudioService::Start(AudioSource& source, std::shared_ptr<AudioClip> clip, float volumeScale,
                         bool oneShot) {
    Advance();
    Voice v;
    v.id = ++lastVoiceId_;
    v.source = source;
    v.clip = std::move(clip);
    v.volumeScale = volumeScale;
    v.oneShot = oneShot;
    v.lastUpdate = engine_.realtimeSinceStartup();
    voices_.push_back(std::move(v));
}

void AudioService::Stop(const AudioSource& source, bool oneShots) {
    std::erase_if(voices_, [&](const Voice& v) {
        return v.source.get() == &source && (oneShots || !v.oneShot);
    });
}

bool AudioService::IsPlaying(const AudioSource& source) {
    Advance();
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.source.get() == &source; });
}

double AudioService::Position(const AudioSource& source) {
    Advance();
    for (auto& v : voices_)
        if (v.source.get() == &source && !v.oneShot) return v.position;
    return 0;
}

void AudioService::SetVolume(float v) {
    // std::clamp would let a NaN through, so the old volume is kept for one.
    volume_ = std::isnan(v) ? volume_ : std::clamp(v, 0.0f, 1.0f);
}

void AudioService::SetPaused(bool p) {
    Advance();  // time up to now counts as played
    paused_ = p;
}

}  // namespace engine
