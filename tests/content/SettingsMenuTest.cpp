// The garage's settings menu as built: opened from the top bar, its slider on the stored
// volume, its six levels on the renderer's quality, and every button's click.
#include <gtest/gtest.h>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/graphics/QualitySettings.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "tests/content/SceneTestGame.h"

using content::BuildIndex;
using engine::QualitySettings;

namespace {

std::string Text(std::string_view path) {
    return SceneTestGame::At(path)->GetComponent<engine::Text>()->text;
}

TEST(SettingsMenu, OpensFromTheGarageAndSetsTheVolumeTheQualityAndTheConsent) {
    SceneTestGame game;
    game.Open(BuildIndex::Garage);
    EXPECT_FALSE(game.At("Canvas/Settings/Panel")->activeInHierarchy());
    // The stored volume is in place before the menu is first opened.
    EXPECT_EQ(engine::Prefs::GetFloat("GameVolume", -1), 1);
    SceneTestGame::Click("Canvas/Garage/Settings");
    game.world.Frame();

    const auto slider = game.At("Canvas/Settings/Panel/Volume")->GetComponent<engine::Slider>();
    EXPECT_EQ(slider->value(), 1);
    slider->SetValue(0.25f);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.25f);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("GameVolume"), 0.25f);

    // Each of the six levels, by its name, is the renderer's quality once pressed.
    const char* names[] = {"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
    EXPECT_EQ(Text("Canvas/Settings/Panel/Quality"), "Medium");
    for (int level : {5, 0, 3}) {
        const std::string button = "Canvas/Settings/Panel/Levels/Quality " + std::to_string(level);
        EXPECT_EQ(Text(button + "/Label"), names[level]);
        SceneTestGame::Click(button);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), level);
        EXPECT_EQ(Text("Canvas/Settings/Panel/Quality"), names[level]);
    }

    const auto consent = game.At("Canvas/Settings/Panel/Consent")->GetComponent<engine::Toggle>();
    EXPECT_FALSE(consent->isOn());
    consent->SetIsOn(true);
    EXPECT_EQ(engine::Prefs::GetInt("AnalyticsConsent"), 1);

    SceneTestGame::Click("Canvas/Settings/Panel/Close");
    EXPECT_FALSE(game.At("Canvas/Settings/Panel")->activeInHierarchy());
}

TEST(SettingsMenu, EveryButtonClicks) {
    SceneTestGame game;
    game.Open(BuildIndex::Garage);
    const auto sound = game.At("Canvas")->GetComponent<engine::AudioSource>();
    ASSERT_TRUE(sound);
    EXPECT_FALSE(sound->isPlaying());
    for (const char* button : {"Canvas/Garage/Next", "Canvas/Garage/Settings",
                               "Canvas/Settings/Panel/Close", "Canvas/Garage/Actions/Play"}) {
        SCOPED_TRACE(button);
        game.world.Advance(0.2);
        EXPECT_FALSE(sound->isPlaying());
        SceneTestGame::Click(button);
        EXPECT_TRUE(sound->isPlaying());
    }
}

}  // namespace
