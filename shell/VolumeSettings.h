#pragma once
// The settings menu's volume slider: it sets the master volume of every sound and keeps it
// in the preference store, so that the next run starts at the volume last chosen.
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Probe.h"
#include "platform/ui/Slider.h"

namespace Common::MainMenu::SettingsMenu {

class VolumeSettings : public engine::Behaviour {
public:
    static constexpr std::string_view VolumeKey = "GameVolume";

    engine::Ref<engine::Slider> Slider;  // its value is the volume, 0 to 1

    // What scripts read: "VolumeSettings.GameVolume" (the stored volume, -1 when none),
    // "VolumeSettings.listener" (the master volume) and "VolumeSettings.slider".
    static void DescribeProbes(engine::ProbeList<VolumeSettings>& probes);

    // Listens to the slider; a first run stores full volume. The slider and the master
    // volume then take the stored volume.
    void Start() override;
    // The player's volume: on the slider, on every sound and in the store; brought into
    // 0..1, and not a number changes nothing.
    void Set(float volume);

    // The stored volume as the game can use it: one that is not a number (or not a float)
    // is full volume, one outside 0..1 is brought into it.
    static float StoredVolume();
};

}  // namespace Common::MainMenu::SettingsMenu
