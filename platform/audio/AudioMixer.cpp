/*
 * Turns the voices handed over into blocks of interleaved output. Submit leaves a list in handed_;
 * Mix first lets PickUp swap it into live_ and rebuild playing_ in the same order, then adds each
 * voice through MixVoice and clamps the sum. Positions and gains are kept in playing_, which the
 * audio thread alone touches, so a new list can change what plays without moving a voice that goes
 * on.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

AudioMixer::AudioMixer(int sampleRate, int channels)
    : sampleRate_(sampleRate), channels_(channels) {
    if (sampleRate <= 0 || channels <= 0)
        throw std::invalid_argument("audio mixer: the output needs a rate and channels");
    playing_.reserve(64);
    previous_.reserve(64);
}

void AudioMixer::Submit(std::vector<Voice> voices, float listenerVolume, bool paused) {
    std::vector<Voice> old;
    {
        std::lock_guard lock(handOver_);
        old.swap(handed_.voices);  // the list the audio thread gave back, freed out here
        // A list that was not picked up yet is replaced, so the mixer goes on with the latest one
        // only.
        handed_.voices = std::move(voices);
        handed_.volume = std::clamp(listenerVolume, 0.0f, 1.0f);
        handed_.paused = paused;
        handed_.fresh = true;
    }
}

float AudioMixer::Target(const Voice& v) const {
    return std::max(0.0f, v.volume) * live_.volume;
}

void AudioMixer::PickUp() {
    if (!handOver_.try_lock()) return;  // the frame loop is handing over: next block
    std::lock_guard lock(handOver_, std::adopt_lock);
    if (!handed_.fresh) return;
    std::swap(live_, handed_);
    handed_.fresh = false;

    // Voices that go on keep their place.
    previous_.swap(playing_);
    playing_.clear();
    for (const Voice& v : live_.voices) {
        Playing p;
        p.id = v.id;
        auto same = std::find_if(previous_.begin(), previous_.end(),
                                 [&](const Playing& q) { return q.id == v.id; });
        if (same != previous_.end()) {
            // The done mark carries over with position and gain, so a finished voice that is still
            // handed over stays silent instead of starting again.
            p = *same;
        } else if (v.clip) {
            p.frame = std::max(0.0, v.start) * v.clip->frequency();
            p.gain = Target(v);  // a new sound starts at its volume
        }
        playing_.push_back(p);
    }
}

bool AudioMixer::MixVoice(const Voice& v, Playing& p, float target, float* out, int frames) {
    const AudioClip& clip = *v.clip;
    const int64_t length = clip.samples();
    const int ch = clip.channels();
    const float* data = clip.data().data();
    if (length <= 0) return false;
    // Clip frames per output frame: a 24000 clip at pitch 1 in a 48000 output moves 0.5 a frame,
    // so every second output frame is blended halfway between two clip frames.
    const double step = std::abs(double(v.pitch)) * clip.frequency() / sampleRate_;
    const float from = p.gain;
    double pos = p.frame;
    for (int f = 0; f < frames; ++f) {
        if (pos >= double(length)) {
            if (!v.loop) {
                p.frame = pos;
                p.gain = target;
                return false;
            }
            pos = std::fmod(pos, double(length));
        }
        const int64_t i0 = std::min(int64_t(pos), length - 1);
        int64_t i1 = i0 + 1;
        // A loop blends its last frame into its first; a clip that ends holds its last frame.
        if (i1 >= length) i1 = v.loop ? 0 : length - 1;
        const float t = float(pos - double(i0));
        const float* a = data + i0 * ch;
        const float* b = data + i1 * ch;
        const float left = a[0] + (b[0] - a[0]) * t;
        const float right = ch > 1 ? a[1] + (b[1] - a[1]) * t : left;
        // The gain reaches the target on the block's last frame: from 0 to 1 over 4 frames it is
        // 0.25, 0.5, 0.75, 1.
        const float g = from + (target - from) * float(f + 1) / float(frames);
        float* o = out + size_t(f) * channels_;
        if (channels_ == 1) {
            o[0] += 0.5f * (left + right) * g;
        } else {
            o[0] += left * g;
            o[1] += right * g;
        }
        pos += step;
    }
    p.frame = pos;
    p.gain = target;
    return true;
}

void AudioMixer::Mix(float* out, int frames) {
    std::fill(out, out + size_t(std::max(0, frames)) * channels_, 0.0f);
    if (frames <= 0) return;
    PickUp();
    // The block is already zeroed, so a pause is silence, and no position moves. PickUp has to
    // come first, or the end of a pause would never be seen.
    if (live_.paused) return;  // held where they are
    for (size_t i = 0; i < live_.voices.size(); ++i) {
        const Voice& v = live_.voices[i];
        Playing& p = playing_[i];
        if (p.done || !v.clip) continue;
        if (!MixVoice(v, p, Target(v), out, frames)) p.done = true;
    }
    for (float* o = out; o != out + size_t(frames) * channels_; ++o)
        *o = std::clamp(*o, -1.0f, 1.0f);
}

}  // namespace engine
