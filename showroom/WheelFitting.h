#pragma once
// What the garage asks of the wheel panel, which owns every car's wheel objects: fitting
// the stored wheels to the car on show, and moving a custom rim set onto it for a level.
// The panel (tuning's WheelChange) is the one implementation.
#include <functional>

#include "platform/core/Behaviour.h"
#include "showroom/CarPartMap.h"

class WheelFitting : public engine::Behaviour {
public:
    // Fits the car on show with its stored wheels and colours custom rims.
    virtual void GetWheel() = 0;
    // Fits the stored wheel through the panel, so the panel follows it, colours the fitted
    // rims with the stored colour and clears the pending price: an unbought preview is gone.
    virtual void UpdateDisk() = 0;
    // The wheel number the profile holds for a car; one above the custom wheels (or below 0)
    // reads as the car's own wheels, logged when `log` is set.
    virtual int StoredWheel(int car, bool log = true) const = 0;
    // Moves custom wheel j onto the car on show, keeping the wheels' world placement.
    virtual void startAddWheelGame(int j) = 0;
    // A downloaded car of car index `car` takes over the car's own wheels and rims (see
    // CarPartMap).
    virtual std::function<void()> RefitCar(int car, CarPartMap& parts) = 0;
};
