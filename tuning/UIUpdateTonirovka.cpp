#include "tuning/UIUpdateTonirovka.h"

#include "profile/SaveManager.h"
#include "showroom/Showroom.h"
#include "tuning/TunTonirovka.h"

void UIUpdateTonirovka::OnActivate() {
    Slider->SetValue(SaveManager::instance->Tonirovka.at(Showroom::CarOnShow()));
    Slider->onValueChanged.AddListener([panel = Ton](float value) {
        if (TunTonirovka* ton = panel.get()) ton->changeValueSlider(value);
    });
}

void UIUpdateTonirovka::OnDeactivate() {
    // Each activation adds a listener; clearing them keeps one slider move from calling the panel
    // twice after a reopening.
    if (engine::Slider* slider = Slider.get()) slider->onValueChanged.RemoveAllListeners();
}
