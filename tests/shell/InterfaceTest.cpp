// The interface's sounds and the analytics consent switch.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/storage/Prefs.h"
#include "shell/ConsentToggle.h"
#include "shell/PlayOneSoundUI.h"
#include "tests/shell/ShellTestWorld.h"

namespace {

struct InterfaceTest : ::testing::Test, ShellTestWorld {};

TEST_F(InterfaceTest, APressPlaysItsClipOverTheOneStillSounding) {
    auto object = world.Create("Canvas");
    auto source = object->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    auto sounds = object->AddComponent<PlayOneSoundUI>();
    sounds->audioSource = source;
    sounds->clip = {std::make_shared<engine::AudioClip>("Click", 0.05f),
                    std::make_shared<engine::AudioClip>("Chime", 0.5f)};
    world.Frame();

    sounds->StartClip(1);
    world.Advance(0.1);
    sounds->StartClip(0);
    world.Advance(0.1);  // the click is over, the chime goes on
    EXPECT_TRUE(source->isPlaying());
    world.Advance(0.4);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_THROW(sounds->StartClip(2), std::out_of_range);
}

TEST_F(InterfaceTest, TheConsentIsNoUntilGivenAndSurvivesARestart) {
    const auto menu = [this] {
        auto object = world.Create("Settings");
        auto consent = object->AddComponent<ConsentToggle>();
        consent->toggle = world.Create("Consent", object)->AddComponent<engine::Toggle>();
        world.Frame();
        return consent->toggle;
    };
    auto toggle = menu();
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(engine::Prefs::HasKey("AnalyticsConsent"));  // asking stores nothing

    toggle->SetIsOn(true);
    EXPECT_EQ(engine::Prefs::GetInt("AnalyticsConsent"), 1);
    world.Restart();
    toggle = menu();
    EXPECT_TRUE(toggle->isOn());
    toggle->SetIsOn(false);
    EXPECT_EQ(engine::Prefs::GetInt("AnalyticsConsent", -1), 0);
    EXPECT_FALSE(ConsentToggle::Given());
}

}  // namespace
