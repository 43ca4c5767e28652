#pragma once
// Scrolls a horizontal level list, each time it shows, so that the profile's highest opened
// level sits near its left edge (from level 2 on).
#include "platform/core/Behaviour.h"
#include "platform/ui/RectTransform.h"

class LoadSelectLvlUI : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> content;         // the scrolled list
    engine::Ref<engine::RectTransform> contentElement;  // one element (its width)

    void OnActivate() override;
};
