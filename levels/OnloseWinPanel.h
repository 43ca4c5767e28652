#pragma once
// On the bus run's win and lose panels: a panel that shows stops the game and silences it,
// until the next level's set-up runs it again (or leaving for the garage does).
#include "platform/core/Behaviour.h"

class OnloseWinPanel : public engine::Behaviour {
public:
    void OnActivate() override;
};
