#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioService.h"
#include "platform/core/Engine.h"

namespace engine {

namespace {
AudioService* Current() { return Engine::CurrentService<AudioService>(); }
}  // namespace

float AudioListener::volume() {
    AudioService* a = Current();
    return a ? a->volume() : 1.0f;
}

void AudioListener::SetVolume(float v) {
    if (AudioService* a = Current()) a->SetVolume(v);
}

bool AudioListener::pause() {
    AudioService* a = Current();
    return a && a->paused();
}

void AudioListener::SetPause(bool paused) {
    if (AudioService* a = Current()) a->SetPaused(paused);
}

}  // namespace engine
