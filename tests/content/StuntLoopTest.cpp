// Work in progress: a trial drive of a car into a loop and through its zone, printing where
// the car is; not yet a test with a verdict.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "content/cars/CarLibrary.h"
#include "content/levels/LevelBuilder.h"
#include "levels/LoopZone.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"
#include "tests/content/CarTestGround.h"

using engine::Vector3;

// A trial drive, run by hand: V (m/s, the car gets 4-5 more on its run), H (the loop's
// height), CAR (its index).
TEST(StuntLoop, DISABLED_Trial) {
    const float speed = std::getenv("V") ? float(std::atof(std::getenv("V"))) : 20;
    const float H = std::getenv("H") ? float(std::atof(std::getenv("H"))) : 14, W = 8;
    const int carIndex = std::getenv("CAR") ? std::atoi(std::getenv("CAR")) : 0;
    CarTestGround g(true);
    content::LevelDescription level;
    const float alpha = LoopZone::Heading(W, H);
    level.props.push_back({.name = "Loop",
                           .shape = content::PropShape::Loop,
                           .position = {0, 0.0f, 20},
                           .size = {W, H, H},
                           .heading = -alpha * engine::kRad2Deg});
    content::BuildSet(level, nullptr);
    const content::CarParts car =
        content::CarLibrary::Current().BuildCar(carIndex, nullptr, {.driving = true});
    g.world.Advance(1);
    car.rigidbody->SetVelocity({0, 0, speed});
    g.input->SetAxis("Vertical", 1);
    for (int i = 0; i < 400; ++i) {
        g.world.Frame();
        const Vector3 p = car.root->transform().position();
        if (i % 5 == 0)
            std::printf("%3d p %6.2f %6.2f %6.2f up %5.2f v %5.1f wheels %d%d%d%d\n", i, p.x, p.y,
                        p.z, car.root->transform().up().y, glm::length(car.rigidbody->velocity()),
                        car.vehicle->WheelOnGround(0), car.vehicle->WheelOnGround(1),
                        car.vehicle->WheelOnGround(2), car.vehicle->WheelOnGround(3));
    }
}
