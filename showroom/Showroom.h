#pragma once
// The car on show in the garage: the garage position that the garage steps through and the
// tuning panels work on, and what every part of the game asks of a car's axles. The garage
// controller (SelectCar) is the only writer of the position.
class Showroom {
public:
    // The garage position on show; the car on show is SaveManager::instance->OrderCars[i].
    // Survives scene loads, so a return to the garage shows the same position.
    static int i;
    // The number of catalogue cars, set when the garage starts.
    static int lenCar;

    // The car index of the car on show.
    static int CarOnShow();
    // Whether the car has the second rear axle (the catalogue's table, published for the
    // whole run; a car the table does not list has two axles).
    static bool HasThirdAxle(int car);
};
