#pragma once
// On a licence plate of a car: the first thing that enters the plate's trigger volume
// knocks the plate off. It leaves the car, gets a body of its own and its box collider turns
// solid, so it falls and lies where it lands; later hits change nothing.
#include "platform/core/Behaviour.h"

class NumberDead : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider& other) override;

private:
    bool addRG = false;  // fallen off already
};
