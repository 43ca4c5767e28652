#pragma once
// On the tint panel: each opening sets the slider to the car's stored tint and only then
// passes the slider's changes to the tint panel, so opening is not a change; closing stops
// them.
#include "platform/core/Behaviour.h"
#include "platform/ui/Slider.h"

class TunTonirovka;

class UIUpdateTonirovka : public engine::Behaviour {
public:
    engine::Ref<TunTonirovka> Ton;
    engine::Ref<engine::Slider> Slider;  // its value is the glass opacity

    void OnActivate() override;
    void OnDeactivate() override;
};
