#pragma once
// In the tuning menu: shows the sticker-and-flag entry (entry 4) only for a car that takes a
// bonnet sticker or a window flag, each time the menu opens.
#include <vector>

#include "platform/core/Behaviour.h"

class SetTun : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::SceneObject>> tun;  // the menu's entries

    void OnActivate() override;
};
