#pragma once
// Removes its object a while after it appears (debris, passing effects).
#include "platform/core/Behaviour.h"

class DestroyObject : public engine::Behaviour {
public:
    int DestroyTime = 5;  // seconds

    void Start() override;
};
