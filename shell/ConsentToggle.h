#pragma once
// The settings menu's switch for the analytics consent: whether the player lets the game
// report its install to the attribution service. Kept in the preference store as
// "AnalyticsConsent", 1 for yes and 0 for no; no consent until the player gives it.
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/ui/Toggle.h"

class ConsentToggle : public engine::Behaviour {
public:
    static constexpr std::string_view ConsentKey = "AnalyticsConsent";

    engine::Ref<engine::Toggle> toggle;

    // Shows the stored answer and stores each change of the switch.
    void Start() override;

    static bool Given();
};
