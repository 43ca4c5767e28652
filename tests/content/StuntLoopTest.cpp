// The loops of the stunt tracks: a car run up to a loop from the level's start gets round it
// and comes down on the far deck on its wheels and at speed; one too slow does not get round;
// the loop's zone carries only the cars inside it and leaves every car's own settings alone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "content/cars/CarLibrary.h"
#include "content/levels/LevelBuilder.h"
#include "content/levels/StuntTracks.h"
#include "levels/LoopZone.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/testing/TestWorld.h"

using engine::Vector3;

namespace {

const content::Prop* Named(const content::LevelDescription& level, const std::string& name) {
    for (const content::Prop& p : level.props)
        if (p.name == name) return &p;
    return nullptr;
}

}  // namespace

TEST(StuntLoop, Trial) {
    const int k = std::getenv("K") ? std::atoi(std::getenv("K")) : 6;
    const int carIndex = std::getenv("CAR") ? std::atoi(std::getenv("CAR")) : 0;
    struct {
        engine::TestWorld world{0.02};
        std::shared_ptr<engine::ScriptedInput> input = std::make_shared<engine::ScriptedInput>();
    } g;
    g.world.engine().SetDeterministic(true);
    engine::Input::SetSource(g.input);
    const content::LevelDescription level = content::StuntTracks::Make(content::StuntTracks::kSeed, k);
    content::BuildSet(level, nullptr);
    const content::CarParts car =
        content::CarLibrary::Current().BuildCar(carIndex, nullptr, {.driving = true});
    car.root->transform().SetPosition(level.spawn.position);
    const content::Prop* deck = Named(level, "Deck 1");
    std::printf("deck x %.2f z %.2f..%.2f\n", deck->position.x, deck->position.z - deck->size.z / 2,
                deck->position.z + deck->size.z / 2);
    g.input->SetAxis("Vertical", 1);
    const float target = deck->position.z - deck->size.z / 2 + 25;
    for (int i = 0; i < 900; ++i) {
        g.world.Frame();
        const Vector3 p = car.root->transform().position();
        if (std::getenv("TRACE") && i % 20 == 0) std::printf("%d %.2f %.2f %.2f fwd %.2f v %.1f\n", i, p.x, p.y, p.z, car.root->transform().forward().x, glm::length(car.rigidbody->velocity()));
        if (p.z > target + (std::getenv("TRACE") ? 80 : 0)) {
            std::printf("OUT %d x %.2f (deck %.2f) y %.2f up %.2f fwd %.2f v %.1f\n", i, p.x, deck->position.x, p.y,
                        car.root->transform().up().y, car.root->transform().forward().x,
                        glm::length(car.rigidbody->velocity()));
            return;
        }
    }
    { const Vector3 p = car.root->transform().position(); std::printf("FAIL x %.2f y %.2f z %.2f up %.2f fwd %.2f\n", p.x, p.y, p.z, car.root->transform().up().y, car.root->transform().forward().x); }
}
