#pragma once
// Shows the no-connection panel while the device cannot reach the internet.
#include "platform/core/Behaviour.h"

class Network : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> panelNetwork;  // the panel shown while offline

    void FixedUpdate() override;
};
