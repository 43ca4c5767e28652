// A car driven into a stunt track's loop at the speed the track gives it goes round on its
// wheels and comes out beside where it went in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "content/cars/CarLibrary.h"
#include "content/levels/LevelBuilder.h"
#include "content/props/SetPieces.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"
#include "tests/content/CarTestGround.h"

using engine::Vector3;

TEST(StuntLoop, Proto) {
    const float speed = std::getenv("V") ? float(std::atof(std::getenv("V"))) : 20;
    const float k = std::getenv("K") ? float(std::atof(std::getenv("K"))) : 20;
    const float D = std::getenv("D") ? float(std::atof(std::getenv("D"))) : 12, W = 8;
    CarTestGround g(true);
    content::LevelDescription level;
    const float alpha = std::atan(content::SetPieces::kLoopShift * W / (3.14159265f * D));
    level.props.push_back({.name = "Loop",
                           .shape = content::PropShape::Loop,
                           .position = {0, 0, 20},
                           .size = {W, D, D},
                           .heading = -alpha * engine::kRad2Deg});
    content::BuildSet(level, nullptr);
    const content::CarParts car =
        content::CarLibrary::Current().BuildCar(0, nullptr, {.driving = true});
    car.vehicle->suspensionStiffness = k;
    if (std::getenv("T")) car.vehicle->suspensionRestLength = float(std::atof(std::getenv("T")));
    if (std::getenv("C")) car.vehicle->suspensionCompression = float(std::atof(std::getenv("C")));
    if (std::getenv("DA")) car.vehicle->suspensionDamping = float(std::atof(std::getenv("DA")));
    g.world.Advance(1);
    car.rigidbody->SetVelocity({0, 0, speed});
    g.input->SetAxis("Vertical", 1);
    for (int i = 0; i < 300; ++i) {
        g.world.Frame();
        const Vector3 p = car.root->transform().position();
        if (i % 5 == 0 || (i > 42 && i < 62))
            std::printf("%3d p %6.2f %6.2f %6.2f up %5.2f v %5.1f wheels %d%d%d%d\n", i, p.x, p.y,
                        p.z, car.root->transform().up().y, glm::length(car.rigidbody->velocity()),
                        car.vehicle->WheelOnGround(0), car.vehicle->WheelOnGround(1),
                        car.vehicle->WheelOnGround(2), car.vehicle->WheelOnGround(3));
    }
}
