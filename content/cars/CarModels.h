#pragma once
// The twelve cars of the catalogue, by car index: name, price, the numbers their bodies are
// made from, and how they drive. Car 0 is the one a new player owns.
#include <string>
#include <vector>

#include "content/cars/CarDesign.h"
#include "platform/math/Color.h"
#include "platform/vehicle/VehicleController.h"

namespace content {

struct CarModel {
    std::string name;
    int price = 0;
    CarDesign design;
    engine::Color paint;        // the factory colour, before a stored look is applied
    engine::Color secondPaint;  // for a two-tone car
    bool isSticker = true;      // takes a bonnet sticker
    bool isFlag = true;         // takes a rear-window flag
    bool lightKit = false;      // carries a roof kit of flashing lights and a siren

    // Driving.
    float mass = 1300;
    float motorForce = 5000;
    float brakeForce = 12000;
    engine::VehicleController::DriveWheels drive = engine::VehicleController::DriveWheels::Rear;
    float suspensionRestLength = 0.2f;

    // Crashing, for the body's deformer: collisions slower than dentFrom (m/s) dent nothing;
    // the dent deepens with the speed up to crumpleAt, where the front gives way crumpleShare
    // of the way from the bumper to the windscreen's foot, and no deeper at any speed, so a
    // head-on crash never reaches into the cabin.
    float dentFrom = 3;
    float crumpleAt = 100 / 3.6f;
    float crumpleShare = 0.7f;

    bool moreWheels() const { return design.axles == 3; }
};

const std::vector<CarModel>& CarModels();

}  // namespace content
