#pragma once
// Keeps its object looking at lookObj.
#include "platform/core/Behaviour.h"

class LookAtObj2 : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> lookObj;

    void Update() override { transform().LookAt(lookObj->transform()); }
};
