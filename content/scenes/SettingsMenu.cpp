#include "content/scenes/SettingsMenu.h"

#include <string>

#include "content/text/Strings.h"
#include "content/ui/Layout.h"
#include "content/ui/Widgets.h"
#include "platform/core/Objects.h"
#include "platform/graphics/QualitySettings.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "profile/StaticVar.h"
#include "shell/ConsentToggle.h"
#include "shell/StartGetLang.h"
#include "shell/VolumeSettings.h"

namespace content {

namespace {

using engine::QualitySettings;
using engine::Ref;
using engine::SceneObject;
using engine::Transform;
using engine::Vector2;
using ui::Place;
namespace colour = ui::colour;

constexpr Vector2 kWindow{1040, 900};
constexpr float kWidth = 860;

// A quality level's name in both languages: the game's Russian names, the engine's English.
Said QualityName(int level) {
    return Said(StaticVar::quality.at(size_t(level)),
                std::string(QualitySettings::kLevels.at(size_t(level)).name));
}

}  // namespace

void BuildSettingsMenu(Transform& canvas, const Ref<SceneObject>& garageUi) {
    engine::CreateObject("Language")->AddComponent<StartGetLang>();

    const Ref<SceneObject> holder = ui::Group(canvas, "Settings");
    const Ref<SceneObject> panel =
        ui::MakeModal(holder->transform(), "Panel", kWindow, Say(text::Settings), 60);
    Transform& p = panel->transform();
    ui::Column column({0.5f, 0.5f}, {0, ui::ModalTop(kWindow, 150)}, 20);

    // The volume: the slider the stored volume is kept on; its holder stays active, so the
    // volume is applied at the garage's start and not first when the menu opens.
    ui::Label(p, "VolumeCaption", column.Next({kWidth, 56}), Say(text::Volume), 40, colour::Dim,
              engine::TextAnchor::MiddleLeft);
    const Ref<engine::Slider> slider =
        ui::Group(p, "Volume", column.Next({kWidth, 70}))->AddComponent<engine::Slider>();
    slider->SetMinValue(0);
    slider->SetMaxValue(1);
    holder->AddComponent<Common::MainMenu::SettingsMenu::VolumeSettings>()->Slider = slider;

    // The graphics quality: six levels, poorest first, and the one in use.
    const Place caption = column.Next({kWidth, 56});
    ui::Label(p, "QualityCaption", caption, Say(text::Graphics), 40, colour::Dim,
              engine::TextAnchor::MiddleLeft);
    const Ref<engine::Text> shown =
        ui::Label(p, "Quality", caption, QualityName(QualitySettings::GetQualityLevel()).text(), 40,
                  colour::Gold, engine::TextAnchor::MiddleRight);
    Transform& levelRows = ui::Group(p, "Levels", column.Next({kWidth, 2 * 90 + 20}))->transform();
    ui::Grid levels({0.5f, 1}, {0, 0}, {280, 90}, 3, {10, 20});
    for (int level = 0; level < QualitySettings::kLevelCount; ++level)
        ui::MakeButton(
            levelRows, "Quality " + std::to_string(level), levels.Next(), QualityName(level),
            [level, shown] {
                QualitySettings::SetQualityLevel(level);
                shown->text = QualityName(level).text();
            },
            colour::Secondary, 38);

    // The analytics consent: a switch with its caption beside it.
    const Ref<engine::Image> consentFace =
        ui::Panel(p, "Consent", column.Next({kWidth, 80}), colour::Tile);
    const Ref<ConsentToggle> consent = holder->AddComponent<ConsentToggle>();
    consent->toggle = consentFace->sceneObject().AddComponent<engine::Toggle>();
    ui::Label(consentFace->transform(), "Label",
              Place{{0, 0}, {1, 1}, {0, 0.5f}, {100, 0}, {-110, 0}}, Say(text::AnalyticsConsent),
              40, colour::Ink, engine::TextAnchor::MiddleLeft);

    column.Skip(10);
    ui::MakeButton(
        p, "Close", column.Next({360, 100}), Say(text::Close), [panel] { panel->SetActive(false); },
        colour::Quiet);

    ui::MakeButton(
        garageUi->transform(), "Settings", Place::OnTopBar(0, ui::kEdge, {300, 90}),
        Say(text::Settings), [panel] { panel->SetActive(true); }, colour::Quiet, 40);
}

}  // namespace content
