#pragma once
// On a panel that ends a level (won or lost): while it shows, the game stands still, so that
// nothing after the end (the car rolling on into the finish after a loss, the clock running
// out after a win) shows the other panel too. The panel's buttons set the time going again
// as they leave (PauseGame(1), or MainMenu).
#include "platform/core/Behaviour.h"

class EndPanelPause : public engine::Behaviour {
public:
    void OnActivate() override;
};
