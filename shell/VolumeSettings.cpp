#include "shell/VolumeSettings.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/storage/Prefs.h"

namespace Common::MainMenu::SettingsMenu {

void VolumeSettings::DescribeProbes(engine::ProbeList<VolumeSettings>& probes) {
    probes.Field("GameVolume",
                 [](const VolumeSettings&) { return engine::Prefs::GetFloat(VolumeKey, -1); });
    probes.Field("listener", [](const VolumeSettings&) { return engine::AudioListener::volume(); });
    probes.Field("slider", [](const VolumeSettings& v) { return v.Slider->value(); });
}

void VolumeSettings::Start() {
    Slider->onValueChanged.AddListener([self = engine::Ref<VolumeSettings>(*this)](float volume) {
        if (self) self->Set(volume);
    });
    if (!engine::Prefs::HasKey(VolumeKey)) {
        Slider->SetValue(100);
        Set(1);
    }
    // A damaged stored volume is put right in the store too, so it is not met again.
    const float stored = StoredVolume();
    if (engine::Prefs::GetFloat(VolumeKey, -1) != stored)
        engine::Prefs::SetFloat(VolumeKey, stored);
    Slider->SetValueWithoutNotify(stored);
    // What the slider shows is what is heard: a level sets full volume when it starts.
    engine::AudioListener::SetVolume(stored);
}

void VolumeSettings::Set(float volume) {
    if (!std::isfinite(volume)) return;
    volume = std::clamp(volume, 0.0f, 1.0f);
    Slider->SetValueWithoutNotify(volume);
    engine::AudioListener::SetVolume(volume);
    engine::Prefs::SetFloat(VolumeKey, volume);
}

float VolumeSettings::StoredVolume() {
    const float stored = engine::Prefs::GetFloat(VolumeKey, 1);
    return std::isfinite(stored) ? std::clamp(stored, 0.0f, 1.0f) : 1.0f;
}

}  // namespace Common::MainMenu::SettingsMenu
