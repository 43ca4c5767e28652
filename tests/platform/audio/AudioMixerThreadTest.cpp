#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/testing/TestWorld.h"

using namespace engine;

// The frame loop hands voices over while the device's own thread mixes them: what comes
// out is the sound, whole, and nothing is torn.
TEST(AudioMixerThread, TheFrameLoopHandsOverWhileTheDeviceMixes) {
    TestWorld world;
    AudioOutput& output = world.engine().AddService<AudioOutput>();
    auto device = std::make_unique<NullAudioDevice>(NullAudioDevice::Pace::RealTime, 48000, 2, 256);
    NullAudioDevice& null = *device;
    null.Record(true);
    output.SetDevice(std::move(device));

    auto tone = std::make_shared<AudioClip>("tone", std::vector<float>(4800, 0.25f), 1, 48000);
    std::vector<Ref<AudioSource>> sources;
    for (int i = 0; i < 8; ++i) {
        auto s = world.Create("Speaker")->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->clip = tone;
        s->loop = true;
        sources.push_back(s);
    }
    // Frames go on until the device has mixed a good many blocks among them, however long
    // its thread waits for a core; the guard only ends a wait that would never end.
    const auto guard = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    int frame = 0;
    while (frame < 200 || null.blocksMixed() <= 10) {
        ASSERT_LT(std::chrono::steady_clock::now(), guard) << "the device stopped mixing";
        // Voices come and go every frame.
        auto& s = sources[size_t(frame % 8)];
        s->isPlaying() ? s->Stop() : s->Play();
        s->volume = float(frame % 5) / 4;
        world.Frame();
        ++frame;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    null.Stop();  // the thread has stopped when this returns
    const auto heard = null.TakeRecording();
    EXPECT_GT(null.blocksMixed(), 10u);
    ASSERT_FALSE(heard.empty());
    float loudest = 0;
    for (float s : heard) {
        ASSERT_GE(s, -1.0f);
        ASSERT_LE(s, 1.0f);
        loudest = std::max(loudest, s);
    }
    EXPECT_GT(loudest, 0.2f);  // the tones were heard
}
