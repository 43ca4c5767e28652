#pragma once
// An audio device without speakers: machines with no sound card, and tests. It runs the
// mixer either on a thread of its own at the pace of real time (as a sound card would)
// or only when asked (Pull), and keeps what it mixed for whoever wants to read it.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace engine {

class NullAudioDevice : public AudioDevice {
public:
    enum class Pace { OnRequest, RealTime };

    explicit NullAudioDevice(Pace pace = Pace::OnRequest, int sampleRate = 48000, int channels = 2,
                             int blockFrames = 512);
    ~NullAudioDevice() override;

    std::string name() const override { return "null"; }
    int sampleRate() const override { return sampleRate_; }
    int channels() const override { return channels_; }
    void Start(std::shared_ptr<AudioMixer> mixer) override;
    void Stop() override;

    // Mixes `frames` frames now, on the calling thread, and returns them (OnRequest).
    std::vector<float> Pull(int frames);
    // Keeps the output mixed from now on (RealTime), until taken.
    void Record(bool on);
    std::vector<float> TakeRecording();
    // Blocks mixed so far by the real-time thread.
    uint64_t blocksMixed() const { return blocks_; }

private:
    void Run();

    const Pace pace_;
    const int sampleRate_, channels_, blockFrames_;
    std::shared_ptr<AudioMixer> mixer_;

    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;  // guarded by mutex_
    bool recording_ = false;
    std::vector<float> recorded_;
    std::atomic<uint64_t> blocks_{0};
};

}  // namespace engine
