/*
 * Turns a source's calls into voices of the AudioService, which holds the playback state. Starting
 * a sound needs a source that is active and enabled, and a running engine; Stop, isPlaying and
 * time merely look the service up, so without one they do nothing or answer false and 0.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioService.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {

namespace {
AudioService& Audio() {
    return Engine::Running<AudioService>("AudioSource");
}
}  // namespace

bool AudioSource::CanPlay() const {
    if (isActiveAndEnabled()) return true;
    Log(sceneObject().name + ": an audio source that is turned off cannot play");
    return false;
}

void AudioSource::Play() {
    if (!CanPlay()) return;
    AudioService& audio = Audio();
    // Comes before the clip test, so Play on a source whose clip was cleared still silences the
    // old one.
    audio.Stop(*this, false);
    if (clip) audio.Start(*this, clip, 1, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> c, float volumeScale) {
    if (!c || !CanPlay()) return;
    Audio().Start(*this, std::move(c), volumeScale, true);
}

void AudioSource::Stop() {
    if (auto* e = Engine::currentOrNull())
        if (auto* audio = e->FindService<AudioService>()) audio->Stop(*this, true);
}

bool AudioSource::isPlaying() const {
    auto* e = Engine::currentOrNull();
    auto* audio = e ? e->FindService<AudioService>() : nullptr;
    return audio && audio->IsPlaying(*this);
}

float AudioSource::time() const {
    auto* e = Engine::currentOrNull();
    auto* audio = e ? e->FindService<AudioService>() : nullptr;
    return audio ? float(audio->Position(*this)) : 0.0f;
}

void AudioSource::OnActivate() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDeactivate() {
    Stop();
}

void AudioSource::OnDestroyed() {
    Stop();
}

}  // namespace engine
