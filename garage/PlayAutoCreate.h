#pragma once
// The test level's car: a copy of the car that the garage kept for it (the catalogue's
// Auto, found through the object tagged "Data"), then the level's controller.
#include "platform/core/Behaviour.h"

class PlayAutoCreate : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> GameControler;  // activated once the car exists

    void Start() override;
};
