#pragma once
// In the sticker menu: shows the sticker entry only for a car that takes bonnet stickers and
// the flag entry only for one that takes window flags, each time the menu opens.
#include "platform/core/Behaviour.h"

class SetStickFlagUI : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> stick;
    engine::Ref<engine::SceneObject> flag;

    void OnActivate() override;
};
