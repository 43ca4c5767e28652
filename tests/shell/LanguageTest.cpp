// The UI's language: chosen once a run from the device's language, and given to each label
// before its first frame.
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/ui/Text.h"
#include "shell/SetLang.h"
#include "shell/StartGetLang.h"
#include "tests/shell/ShellTestWorld.h"

using engine::SystemLanguage;

namespace {

struct LanguageTest : ::testing::Test, ShellTestWorld {
    ~LanguageTest() override { engine::Device::SetSystemLanguageOverride(std::nullopt); }

    void StartScene() { world.Create("Language")->AddComponent<StartGetLang>(); }

    engine::Ref<engine::Text> Label() {
        auto object = world.Create("Label");
        auto text = object->AddComponent<engine::Text>();
        auto lang = object->AddComponent<SetLang>();
        lang->ru = "Гараж";
        lang->en = "Garage";
        return text;
    }
};

TEST_F(LanguageTest, RussianOnARussianDeviceAndEnglishOnAnyOther) {
    struct Case {
        SystemLanguage device;
        int lang;
        const char* label;
    };
    for (const Case& c :
         {Case{SystemLanguage::Russian, 0, "Гараж"}, Case{SystemLanguage::Ukrainian, 1, "Garage"},
          Case{SystemLanguage::Belarusian, 1, "Garage"}, Case{SystemLanguage::English, 1, "Garage"},
          Case{SystemLanguage::Unknown, 1, "Garage"}}) {
        SCOPED_TRACE(engine::SystemLanguageName(c.device));
        engine::Device::SetSystemLanguageOverride(c.device);
        world.Restart();  // a new run chooses again
        EXPECT_EQ(SetLang::lang, 0);
        EXPECT_FALSE(StartGetLang::TwoStart);
        StartScene();
        EXPECT_EQ(SetLang::lang, c.lang);
        auto label = Label();
        world.Frame();
        EXPECT_EQ(label->text, c.label);
    }
}

TEST_F(LanguageTest, ALaterSceneNeitherRereadsTheDeviceNorMovesALabelSetOnce) {
    engine::Device::SetSystemLanguageOverride(SystemLanguage::Russian);
    StartScene();
    auto label = Label();
    world.Frame();
    engine::Device::SetSystemLanguageOverride(SystemLanguage::English);
    engine::Time::timeScale = 0;  // a level left paused
    StartScene();                 // the next load of the menu
    EXPECT_EQ(engine::Time::timeScale, 1);
    EXPECT_EQ(SetLang::lang, 0);

    // A label follows the language it met at its start, not a later change.
    SetLang::lang = 1;
    auto english = Label();
    world.Frame();
    EXPECT_EQ(english->text, "Garage");
    EXPECT_EQ(label->text, "Гараж");
}

}  // namespace
