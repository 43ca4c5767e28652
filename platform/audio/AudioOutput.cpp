/*
 * Connects the engine's voices to an audio device. The constructor begins with a null device and
 * attaches HandOver to the input phase; HandOver reads the AudioService's voices and submits those
 * that have samples to the mixer. SetDevice replaces device and mixer together, since a mixer is
 * made for one output format.
 */
#include "platform/audio/AudioOutput.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/Engine.h"

namespace engine {

AudioOutput::AudioOutput(Engine& engine) : engine_(engine) {
    engine_.Service<AudioService>();  // voices are brought forward before they are handed over
    SetDevice(std::make_unique<NullAudioDevice>());
    engine_.Attach(Phase::Input, "audio output", [this] { HandOver(); });
}

AudioOutput::~AudioOutput() {
    if (device_) device_->Stop();
}

void AudioOutput::SetDevice(std::unique_ptr<AudioDevice> device) {
    if (!device) device = std::make_unique<NullAudioDevice>();
    // The old device has to stop before it is replaced, as its thread may still be pulling from
    // the old mixer.
    if (device_) device_->Stop();
    device_ = std::move(device);
    mixer_ = std::make_shared<AudioMixer>(device_->sampleRate(), device_->channels());
    device_->Start(mixer_);
    // The new mixer knows no voices yet; this hands them over at once, each starting at its
    // position in the service.
    HandOver();
}

void AudioOutput::HandOver() {
    const AudioService& audio = engine_.Service<AudioService>();
    std::vector<AudioMixer::Voice> voices;
    voices.reserve(audio.voices().size());
    for (const auto& v : audio.voices()) {
        const AudioSource* s = v.source.get();
        if (!s || !v.clip || v.clip->samples() == 0) continue;  // nothing to hear
        AudioMixer::Voice m;
        m.id = v.id;
        m.clip = v.clip;
        m.start = v.position;
        // A muted voice is handed over at volume 0 rather than left out, so the mixer keeps its
        // place.
        m.volume =
            s->mute ? 0.0f : std::clamp(s->volume, 0.0f, 1.0f) * std::max(0.0f, v.volumeScale);
        m.pitch = std::abs(s->pitch);
        m.loop = s->loop && !v.oneShot;
        voices.push_back(std::move(m));
    }
    mixer_->Submit(std::move(voices), audio.volume(), audio.paused());
}

}  // namespace engine
