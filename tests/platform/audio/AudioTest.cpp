/*
 * Plays clips through AudioSource components in a simulated world and checks which voices the
 * AudioService holds as time advances. A source can own several voices at once, its own clip plus
 * any one-shots, so the tests look at both the source's answers and the service's voice list. Time
 * moves when a test calls Advance or Frame, which makes clip ends predictable to within a frame.
 * Listener pause and volume are static calls that act on the running engine, so they need a live
 * TestWorld.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/testing/TestWorld.h"

using namespace engine;

namespace {

// Two clip lengths are enough for the timing here: 1 s for a source's own clip and 0.3 s for
// one-shots.
struct AudioWorld {
    TestWorld world;  // frames of 1/60 s of real time
    std::shared_ptr<AudioClip> second = std::make_shared<AudioClip>("beep", 1.0f);
    std::shared_ptr<AudioClip> shot = std::make_shared<AudioClip>("shot", 0.3f);

    Ref<AudioSource> Source(bool playOnAwake = false) {
        auto s = world.Create("Speaker")->AddComponent<AudioSource>();
        s->playOnAwake = playOnAwake;
        s->clip = second;
        return s;
    }
    // Compares by address, so a source's own clip and its one-shots are counted together, one
    // voice each.
    size_t VoicesOf(const AudioSource& s) {
        size_t n = 0;
        for (auto& v : world.engine().Service<AudioService>().voices())
            n += v.source.get() == &s;
        return n;
    }
};

}  // namespace

TEST(AudioSource, PlaysItsClipForTheClipsLengthOfRealTimeEvenWhenTheGameIsPaused) {
    AudioWorld w;
    auto s = w.Source();
    Time::timeScale = 0;  // a pause panel stops the game, not the sound
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    w.world.Advance(0.9);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.9, 1e-4);
    // 0.9 + 0.11 = 1.01 s, just past the end of the 1 s clip; the finished voice must also have
    // left the service's list.
    w.world.Advance(0.11);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(w.VoicesOf(*s), 0u);
}

TEST(AudioSource, ALoopingClipGoesRoundAndPitchSetsTheSpeed) {
    AudioWorld w;
    auto looping = w.Source();
    looping->loop = true;
    auto fast = w.Source();
    fast->pitch = 2;
    looping->Play();
    fast->Play();
    w.world.Advance(0.55);
    EXPECT_FALSE(fast->isPlaying());  // a 1 s clip at double speed lasts 0.5 s
    w.world.Advance(2.0);
    EXPECT_TRUE(looping->isPlaying());
    // 2.55 s have passed in all; two full rounds of the 1 s clip are taken off, leaving 0.55.
    EXPECT_NEAR(looping->time(), 0.55, 1e-3);
}

TEST(AudioSource, OneShotsOverlapAndStopSilencesEverything) {
    AudioWorld w;
    auto s = w.Source();
    s->Play();
    s->PlayOneShot(w.shot);
    w.world.Advance(0.1);
    s->PlayOneShot(w.shot);
    s->Play();  // restarts its clip; the shots go on
    // Three voices: the restarted clip, the shot already 0.1 s in, and the new shot. A restart
    // replaces the clip's old voice instead of adding a fourth.
    EXPECT_EQ(w.VoicesOf(*s), 3u);
    EXPECT_NEAR(s->time(), 0.0, 1e-6);
    // The shots are now 0.35 s and 0.25 s old against a length of 0.3 s, so the clip and the
    // second shot remain.
    w.world.Advance(0.25);  // the first shot has ended, the second not yet
    EXPECT_EQ(w.VoicesOf(*s), 2u);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    s->PlayOneShot(w.shot);
    EXPECT_TRUE(s->isPlaying());  // a one-shot alone counts as playing
    // A null clip adds no voice, so the count stays at the one shot started above.
    s->PlayOneShot(nullptr);
    EXPECT_EQ(w.VoicesOf(*s), 1u);
}

TEST(AudioSource, TurningOnPlaysOnAwakeTurningOffStopsAndATurnedOffSourceStaysSilent) {
    AudioWorld w;
    auto obj = w.world.Create("Siren");
    // Turned off before the component is added, so play-on-awake cannot happen until the clip is
    // set and the object is turned on.
    obj->SetActive(false);
    auto s = obj->AddComponent<AudioSource>();
    s->clip = w.second;
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(w.world.log().Contains("Siren: an audio source that is turned off cannot play"));
    obj->SetActive(true);  // playOnAwake is on by default
    EXPECT_TRUE(s->isPlaying());
    s->SetEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    s->SetEnabled(true);
    Destroy(obj);
    // Destruction takes effect at the end of a frame, so one has to run before the voice list is
    // checked.
    w.world.Frame();
    EXPECT_TRUE(w.world.engine().Service<AudioService>().voices().empty());
}

TEST(AudioListener, PauseHoldsEverySoundWhereItIs) {
    AudioWorld w;
    auto s = w.Source();
    s->Play();
    w.world.Advance(0.5);
    AudioListener::SetPause(true);
    w.world.Advance(2.0);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.5, 1e-4);
    AudioListener::SetPause(false);
    // The position resumes from 0.5: it reaches 0.99 here, still inside the clip, and 1.01 after
    // the next step. The 2 s spent paused count for nothing.
    w.world.Advance(0.49);
    EXPECT_TRUE(s->isPlaying());
    w.world.Advance(0.02);
    EXPECT_FALSE(s->isPlaying());
}

TEST(AudioListener, VolumeIsClampedAndBelongsToTheRunningEngine) {
    {
        TestWorld world;
        EXPECT_EQ(AudioListener::volume(), 1.0f);
        // The rows run in order and depend on it: NaN is ignored, so the second row still reads
        // the 0.3 set by the first. The others are clamped to 0..1.
        for (auto [set, read] :
             {std::pair{0.3f, 0.3f}, {std::nanf(""), 0.3f}, {100.0f, 1.0f}, {-2.0f, 0.0f}}) {
            AudioListener::SetVolume(set);
            EXPECT_EQ(AudioListener::volume(), read) << set;
        }
    }
    // The first world must be gone before this one starts, as two engines cannot exist together.
    // Volume was left at 0, so reading 1 shows the new engine began afresh.
    TestWorld next;
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_FALSE(AudioListener::pause());
}

TEST(AudioClip, LengthComesFromItsSamples) {
    // The samples are interleaved: 44100 floats over 2 channels make 22050 per channel, and at
    // 44100 a second that is 0.5 s.
    AudioClip c("tone", std::vector<float>(2 * 22050, 0.0f), 2, 44100);
    EXPECT_FLOAT_EQ(c.length(), 0.5f);
    EXPECT_EQ(c.samples(), 22050);
    // Three floats cannot be shared evenly between two channels, so the constructor refuses them;
    // a negative length, by contrast, becomes 0.
    EXPECT_THROW(AudioClip("bad", std::vector<float>(3), 2, 44100), std::invalid_argument);
    EXPECT_EQ(AudioClip("silent", -1.0f).length(), 0.0f);
}
