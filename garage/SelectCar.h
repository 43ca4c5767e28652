#pragma once
// The garage controller: browses the cars on show, buys and launches them. For now it
// carries the garage's shared state that the profile, appearance and tuning code read.
#include "platform/core/Behaviour.h"

class SelectCar : public engine::Behaviour {
public:
    // The garage position on show; the car on show is SaveManager::instance->OrderCars[i].
    // Survives scene loads, so a return to the garage shows the same position.
    static int i;
    // The number of catalogue cars, set when the garage starts.
    static int lenCar;
};
