#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/testing/TestWorld.h"

using namespace engine;

namespace {

// A mono clip whose sample i is known: a saw that never repeats within `frames`.
std::shared_ptr<AudioClip> Saw(int frames, int rate = 48000, int channels = 1) {
    std::vector<float> s(size_t(frames) * channels);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = float(i % 997) / 997.0f - 0.5f;
    return std::make_shared<AudioClip>("saw", std::move(s), channels, rate);
}

float SawAt(double frame) {
    return float(int64_t(frame) % 997) / 997.0f - 0.5f;
}

AudioMixer::Voice Voice(uint64_t id, std::shared_ptr<AudioClip> clip, float volume = 1,
                        bool loop = false) {
    AudioMixer::Voice v;
    v.id = id;
    v.clip = std::move(clip);
    v.volume = volume;
    v.loop = loop;
    return v;
}

std::vector<float> Mix(AudioMixer& m, int frames) {
    std::vector<float> out(size_t(frames) * m.channels());
    m.Mix(out.data(), frames);
    return out;
}

}  // namespace

TEST(AudioMixer, APlayingClipIsHeardAtItsVolumeOnBothChannels) {
    AudioMixer mixer(48000, 2);
    auto clip = Saw(4000);
    mixer.Submit({Voice(1, clip, 0.5f)}, 1, false);
    const auto out = Mix(mixer, 256);
    for (int i = 0; i < 256; ++i) {
        ASSERT_FLOAT_EQ(out[size_t(i) * 2], 0.5f * SawAt(i)) << i;
        ASSERT_FLOAT_EQ(out[size_t(i) * 2 + 1], 0.5f * SawAt(i)) << i;
    }
    // Handed over again, it goes on where it was; a new voice starts where it is told.
    auto late = Voice(2, clip);
    late.start = 1000.0 / 48000;
    mixer.Submit({Voice(1, clip, 0.5f), late}, 1, false);
    const auto next = Mix(mixer, 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(next[size_t(i) * 2], 0.5f * SawAt(256 + i) + SawAt(1000 + i), 1e-5f) << i;
    mixer.Submit({}, 1, false);  // left out: silent
    for (float s : Mix(mixer, 64))
        ASSERT_EQ(s, 0.0f);
}

TEST(AudioMixer, PitchAndTheClipsOwnRateSetHowFastItIsRead) {
    struct Case {
        int clipRate;
        float pitch;
        double step;  // clip frames per output frame
    } cases[] = {{48000, 2, 2}, {24000, 1, 0.5}, {96000, 0.5f, 1}, {44100, 1, 44100.0 / 48000}};
    for (const auto& c : cases) {
        AudioMixer mixer(48000, 1);
        auto v = Voice(1, Saw(4000, c.clipRate));
        v.pitch = c.pitch;
        mixer.Submit({v}, 1, false);
        const auto out = Mix(mixer, 200);
        for (int i = 0; i < 200; ++i) {
            const double at = i * c.step;
            const float a = SawAt(std::floor(at)), b = SawAt(std::floor(at) + 1);
            const float want = a + (b - a) * float(at - std::floor(at));  // between samples
            ASSERT_NEAR(out[size_t(i)], want, 1e-4f) << c.clipRate << " " << c.pitch << " " << i;
        }
    }
}

TEST(AudioMixer, ALoopingClipGoesRoundAndOneThatEndsStaysEnded) {
    AudioMixer mixer(48000, 1);
    auto clip = Saw(100);
    mixer.Submit({Voice(1, clip, 1, true), Voice(2, clip, 1, false)}, 1, false);
    const auto out = Mix(mixer, 250);
    for (int i = 0; i < 250; ++i) {
        const float want = SawAt(i % 100) + (i < 100 ? SawAt(i) : 0.0f);
        ASSERT_NEAR(out[size_t(i)], want, 1e-5f) << i;
    }
    // The ended one is not started again by being handed over again.
    mixer.Submit({Voice(1, clip, 1, true), Voice(2, clip, 1, false)}, 1, false);
    const auto more = Mix(mixer, 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_NEAR(more[size_t(i)], SawAt((250 + i) % 100), 1e-5f);
}

TEST(AudioMixer, TheListenersVolumeScalesEverythingAndPauseHoldsItWhereItIs) {
    AudioMixer mixer(48000, 1);
    auto clip = Saw(48000);
    mixer.Submit({Voice(1, clip)}, 1, false);
    Mix(mixer, 100);
    mixer.Submit({Voice(1, clip)}, 0, false);
    const auto fading = Mix(mixer, 100);  // glides down over one block, no click
    EXPECT_NEAR(fading[0], SawAt(100) * 0.99f, 1e-3f);
    EXPECT_NEAR(fading[99], 0.0f, 1e-6f);
    for (float s : Mix(mixer, 100))
        ASSERT_EQ(s, 0.0f);  // silent, still playing

    mixer.Submit({Voice(1, clip)}, 1, true);
    for (float s : Mix(mixer, 500))
        ASSERT_EQ(s, 0.0f);
    mixer.Submit({Voice(1, clip)}, 1, false);
    const auto resumed = Mix(mixer, 200);
    // The volume comes back over this block; the clip goes on from frame 300, where the
    // pause found it, not from where the paused time would have taken it.
    EXPECT_NEAR(resumed[199], SawAt(499), 1e-4f);
}

TEST(AudioMixer, LoudVoicesTogetherAreHeldWithinFullScale) {
    AudioMixer mixer(48000, 1);
    auto loud = std::make_shared<AudioClip>("loud", std::vector<float>(64, 0.8f), 1, 48000);
    mixer.Submit({Voice(1, loud), Voice(2, loud)}, 1, false);
    for (float s : Mix(mixer, 64))
        ASSERT_EQ(s, 1.0f);
}

TEST(AudioOutput, TheFramesVoicesReachTheDeviceWithTheirSourcesSettings) {
    TestWorld world;
    AudioOutput& output = world.engine().AddService<AudioOutput>();
    auto& device = dynamic_cast<NullAudioDevice&>(output.device());
    auto source = world.Create("Radio")->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->clip = Saw(48000 * 2, 48000, 1);
    source->volume = 0.5f;
    source->loop = true;
    source->Play();
    world.Frame();                               // handed over at the start of the frame
    const double at = source->time() * 48000.0;  // where the engine says it is
    auto out = device.Pull(64);
    for (int i = 0; i < 64; ++i)
        ASSERT_NEAR(out[size_t(i) * 2], 0.5f * SawAt(at + i), 1e-3f) << i;

    source->mute = true;
    world.Frame();
    device.Pull(512);  // glides down
    for (float s : device.Pull(64))
        ASSERT_EQ(s, 0.0f);
    source->mute = false;
    AudioListener::SetVolume(0);
    world.Frame();
    device.Pull(512);
    for (float s : device.Pull(64))
        ASSERT_EQ(s, 0.0f);
    AudioListener::SetVolume(1);
    source->Stop();
    world.Frame();
    for (float s : device.Pull(64))
        ASSERT_EQ(s, 0.0f);
}
