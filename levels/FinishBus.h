#pragma once
// The finish of a bus-run level. The first crossing in a scene opens the next level and pays
// the level's reward when the level had not been finished before, saves the profile, and
// shows the win panel 2 s later; later crossings do nothing.
#include <vector>

#include "platform/core/Behaviour.h"

class FinishBus : public engine::Behaviour {
public:
    std::vector<int> RewardedLvl;  // money for the first finish of each level index

    FinishBus() { Invokable("OnPanel", &FinishBus::OnPanel); }

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    // Shows the win panel.
    void OnPanel();
};
