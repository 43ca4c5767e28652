/*
 * Runs a mixer without a sound card. With RealTime, Start launches a thread whose Run mixes a
 * block, keeps it when recording, and sleeps until the next is due; with OnRequest there is no
 * thread and Pull mixes for its caller.
 */
#include "platform/audio/NullAudioDevice.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <utility>

namespace engine {

NullAudioDevice::NullAudioDevice(Pace pace, int sampleRate, int channels, int blockFrames)
    : pace_(pace), sampleRate_(sampleRate), channels_(channels), blockFrames_(blockFrames) {
    if (sampleRate <= 0 || channels <= 0 || blockFrames <= 0)
        throw std::invalid_argument("null audio device: rate, channels and block must be positive");
}

NullAudioDevice::~NullAudioDevice() {
    Stop();
}

void NullAudioDevice::Start(std::shared_ptr<AudioMixer> mixer) {
    // A thread still running must end first: it uses mixer_, and assigning over a joinable
    // std::thread terminates the program.
    Stop();
    mixer_ = std::move(mixer);
    if (pace_ != Pace::RealTime || !mixer_) return;
    {
        std::lock_guard lock(mutex_);
        stop_ = false;
    }
    thread_ = std::thread([this] { Run(); });
}

void NullAudioDevice::Stop() {
    if (thread_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            // Set under the lock so that Run cannot miss it between testing the flag and going to
            // sleep.
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
}

void NullAudioDevice::Run() {
    using clock = std::chrono::steady_clock;
    // 512 frames at 48000 a second last about 10.7 ms.
    const auto block = std::chrono::duration_cast<clock::duration>(
        std::chrono::duration<double>(double(blockFrames_) / sampleRate_));
    std::vector<float> buffer(size_t(blockFrames_) * channels_);
    auto next = clock::now();
    std::unique_lock lock(mutex_);
    while (!stop_) {
        // Mixing goes on unlocked, so Record, TakeRecording and Stop need not wait for a block to
        // be mixed.
        lock.unlock();
        mixer_->Mix(buffer.data(), blockFrames_);
        ++blocks_;
        lock.lock();
        if (recording_) recorded_.insert(recorded_.end(), buffer.begin(), buffer.end());
        // Counted from the last due time and not from now, so late wake-ups do not add up.
        next += block;
        wake_.wait_until(lock, next, [this] { return stop_; });
    }
}

std::vector<float> NullAudioDevice::Pull(int frames) {
    if (pace_ == Pace::RealTime)
        throw std::logic_error("null audio device: a real-time device mixes on its own thread");
    std::vector<float> out(size_t(std::max(0, frames)) * channels_);
    if (mixer_ && frames > 0) mixer_->Mix(out.data(), frames);
    return out;
}

void NullAudioDevice::Record(bool on) {
    std::lock_guard lock(mutex_);
    recording_ = on;
}

std::vector<float> NullAudioDevice::TakeRecording() {
    std::lock_guard lock(mutex_);
    return std::exchange(recorded_, {});
}

}  // namespace engine
