#pragma once
// The Xtreme progress strip: one lock overlay per level, hidden for every level the profile
// has opened, and "opened/levels" under it (3/19).
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

class LvlUI : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Image>> galkil;  // lock overlays, by level number
    std::shared_ptr<engine::Sprite> Krestik;         // kept for the scene; unused
    std::shared_ptr<engine::Sprite> Galka;           // kept for the scene; unused
    engine::Ref<engine::Text> complete;

    void Start() override;
};
