// The volume slider, the stored "GameVolume" and the master volume, in step at the start
// and when the player moves the slider.
#include "shell/VolumeSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/audio/AudioListener.h"
#include "platform/storage/Prefs.h"
#include "tests/shell/ShellTestWorld.h"

using Common::MainMenu::SettingsMenu::VolumeSettings;
using engine::AudioListener;
using engine::Prefs;

namespace {

struct VolumeSettingsTest : ::testing::Test, ShellTestWorld {
    engine::Ref<engine::Slider> slider;
    int changes = 0;  // slider events seen

    // The menu as a scene has it: a slider of 0..1 and its volume setting.
    engine::Ref<VolumeSettings> Menu() {
        auto object = world.Create("Settings");
        slider = world.Create("Volume", object)->AddComponent<engine::Slider>();
        slider->SetMinValue(0);
        slider->SetMaxValue(1);
        slider->onValueChanged.AddListener([this](float) { ++changes; });
        auto volume = object->AddComponent<VolumeSettings>();
        volume->Slider = slider;
        world.Frame();
        return volume;
    }
};

TEST_F(VolumeSettingsTest, AFirstRunStoresFullVolume) {
    AudioListener::SetVolume(0.5f);
    Menu();
    EXPECT_EQ(Prefs::GetFloat("GameVolume", -1), 1);
    EXPECT_EQ(AudioListener::volume(), 1);
    EXPECT_EQ(slider->value(), 1);
}

TEST_F(VolumeSettingsTest, MovingTheSliderSetsTheVolumeAndARestartStartsAtIt) {
    Menu();
    slider->SetValue(0.3f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.3f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("GameVolume"), 0.3f);

    world.Restart();
    changes = 0;
    Menu();
    EXPECT_FLOAT_EQ(slider->value(), 0.3f);
    EXPECT_EQ(changes, 0);  // placed, not moved: nothing stored again
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.3f);
}

TEST_F(VolumeSettingsTest, SetKeepsTheSliderTheVolumeAndTheStoreTogether) {
    auto volume = Menu();
    changes = 0;
    struct Case {
        float asked, kept;
    };
    for (const Case& c : {Case{0.6f, 0.6f}, Case{0, 0}, Case{1.7f, 1}, Case{-2, 0}}) {
        SCOPED_TRACE(c.asked);
        volume->Set(c.asked);
        EXPECT_FLOAT_EQ(slider->value(), c.kept);
        EXPECT_FLOAT_EQ(AudioListener::volume(), c.kept);
        EXPECT_FLOAT_EQ(Prefs::GetFloat("GameVolume"), c.kept);
    }
    volume->Set(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(Prefs::GetFloat("GameVolume"), 0);
    EXPECT_EQ(changes, 0);  // Set moves the slider without its event
}

// A stored volume that is no number, or out of range, is not handed to the slider and the
// sound as it is: it is brought into 0..1, or full volume when it is no number at all.
TEST_F(VolumeSettingsTest, ADamagedStoredVolumeIsPutRight) {
    struct Case {
        const char* what;
        void (*store)();
        float volume;
    };
    for (const Case& c : {
             Case{"too loud", [] { Prefs::SetFloat("GameVolume", 4); }, 1},
             Case{"below silence", [] { Prefs::SetFloat("GameVolume", -0.5f); }, 0},
             Case{"infinite", [] { Prefs::SetFloat("GameVolume", INFINITY); }, 1},
             Case{"not a number",
                  [] { Prefs::SetFloat("GameVolume", std::numeric_limits<float>::quiet_NaN()); },
                  1},
             Case{"a text", [] { Prefs::SetString("GameVolume", "loud"); }, 1},
         }) {
        SCOPED_TRACE(c.what);
        c.store();
        world.Restart();
        Menu();
        EXPECT_EQ(slider->value(), c.volume);
        EXPECT_EQ(AudioListener::volume(), c.volume);
        EXPECT_EQ(Prefs::GetFloat("GameVolume", -1), c.volume);
    }
}

}  // namespace
