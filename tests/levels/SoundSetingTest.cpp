#include "levels/SoundSeting.h"

#include <gtest/gtest.h>

#include "platform/audio/AudioListener.h"
#include "profile/StaticVar.h"
#include "tests/levels/LevelTestWorld.h"

using namespace level_test;

namespace {

struct SoundSetingTest : LevelTestWorld {
    std::shared_ptr<engine::Sprite> on = std::make_shared<engine::Sprite>();
    std::shared_ptr<engine::Sprite> off = std::make_shared<engine::Sprite>();

    // The mode's scene with its sound button, the sound held as a paused panel left it.
    Ref<SoundSeting> Button() {
        engine::AudioListener::SetPause(true);
        engine::AudioListener::SetVolume(0.5f);
        auto button = world.Create("Sound")->AddComponent<SoundSeting>();
        button->icon = world.Create("Icon")->AddComponent<engine::Image>();
        button->on = on;
        button->off = off;
        world.Frame();
        return button;
    }
};

TEST_F(SoundSetingTest, TheModeStartsSilentUntilTheButtonTurnsTheSoundOn) {
    auto button = Button();
    EXPECT_FALSE(engine::AudioListener::pause());
    EXPECT_EQ(engine::AudioListener::volume(), 0);
    EXPECT_EQ(button->icon->sprite, off);

    button->OnOffSound();
    EXPECT_TRUE(StaticVar::Sound);
    EXPECT_EQ(engine::AudioListener::volume(), 1);
    EXPECT_EQ(button->icon->sprite, on);

    // The next scene of the mode keeps the choice.
    Open(2);
    auto next = Button();
    EXPECT_EQ(engine::AudioListener::volume(), 1);
    EXPECT_EQ(next->icon->sprite, on);
    next->OnOffSound();
    EXPECT_EQ(engine::AudioListener::volume(), 0);
    EXPECT_EQ(next->icon->sprite, off);
}

}  // namespace
