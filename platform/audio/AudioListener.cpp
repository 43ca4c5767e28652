/*
 * Forwards the listener's static calls to the running engine's AudioService, which holds the one
 * volume and pause state, so each call needs a running engine.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioService.h"
#include "platform/core/Engine.h"

namespace engine {

namespace {
// Fails clearly (std::logic_error) when no engine runs.
AudioService& Current() { return Engine::Running<AudioService>("AudioListener"); }
}  // namespace

float AudioListener::volume() { return Current().volume(); }
void AudioListener::SetVolume(float v) { Current().SetVolume(v); }
bool AudioListener::pause() { return Current().paused(); }
void AudioListener::SetPause(bool paused) { Current().SetPaused(paused); }

}  // namespace engine
