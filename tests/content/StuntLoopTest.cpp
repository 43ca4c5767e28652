// The loops of the stunt tracks: a car run up to a loop from its level's start gets round and
// comes down on the deck beyond on its wheels and at speed; one too slow does not get round
// and comes back down; the loop's zone carries only a car inside it on its wheels and leaves
// every car's own settings alone.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/cars/CarLibrary.h"
#include "content/levels/LevelBuilder.h"
#include "content/levels/StuntTracks.h"
#include "levels/LoopZone.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/testing/TestWorld.h"
#include "platform/vehicle/VehicleController.h"

using content::CarParts;
using content::LevelDescription;
using content::Prop;
using content::StuntTracks;
using engine::Vector3;

namespace {

// A loop level's set, as the level host builds it, with no ground under it, and the cars
// driven in it.
struct LoopLevel {
    engine::TestWorld world{0.02};
    std::shared_ptr<engine::ScriptedInput> input = std::make_shared<engine::ScriptedInput>();
    LevelDescription level;
    const Prop* loop = nullptr;
    const Prop* deck = nullptr;  // the one the loop comes down on

    explicit LoopLevel(int k) : level(StuntTracks::Make(StuntTracks::kSeed, k)) {
        world.engine().SetDeterministic(true);
        engine::Input::SetSource(input);
        content::BuildSet(level, nullptr);
        for (const Prop& p : level.props) {
            if (p.name == "Loop 1") loop = &p;
            if (p.name == "Deck 1") deck = &p;
        }
    }

    // Car 0 standing at `at`, facing along the track.
    CarParts Car(const Vector3& at) {
        CarParts car = content::CarLibrary::Current().BuildCar(0, nullptr, {.driving = true});
        car.root->transform().SetPosition(at);
        return car;
    }

    float DeckStart() const { return deck->position.z - deck->size.z / 2; }
    engine::Ref<LoopZone> Zone() {
        for (const auto& o : world.engine().objects())
            if (o && o->name == "Loop 1 Zone") return o->GetComponent<LoopZone>();
        return {};
    }
};

int WheelsDown(const CarParts& car) {
    int down = 0;
    for (int i = 0; i < car.vehicle->wheelCount(); ++i)
        down += car.vehicle->WheelOnGround(i);
    return down;
}

}  // namespace

// The lowest and the highest loop, each driven at full gas from its level's start.
class StuntLoopRunUp : public testing::TestWithParam<int> {};

TEST_P(StuntLoopRunUp, ACarFromTheStartComesDownOnTheFarDeckOnItsWheelsAtSpeed) {
    LoopLevel g(GetParam());
    ASSERT_TRUE(g.loop && g.deck);
    const CarParts car = g.Car(g.level.spawn.position);
    g.input->SetAxis("Vertical", 1);
    const float past = g.DeckStart() + 15;
    float highest = 0;
    for (int i = 0; i < 600 && car.root->transform().position().z < past; ++i) {
        g.world.Frame();
        highest = std::max(highest, car.root->transform().position().y);
    }
    const Vector3 p = car.root->transform().position();
    EXPECT_GE(p.z, past);
    EXPECT_GT(highest, 0.8f * g.loop->size.y);  // round the loop, not past it
    EXPECT_NEAR(p.x, g.deck->position.x, g.deck->size.x / 2 - 2);
    EXPECT_NEAR(p.y, g.loop->position.y, 0.5f);
    EXPECT_GT(car.root->transform().up().y, 0.95f);
    EXPECT_EQ(WheelsDown(car), 4);
    EXPECT_GT(glm::length(car.rigidbody->velocity()), 15);
}

INSTANTIATE_TEST_SUITE_P(LowestAndHighest, StuntLoopRunUp, testing::Values(6, 18),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param + 1);
                         });

// Rolled into the loop too slow to get round, with no gas: the car never reaches the deck
// beyond, and ends up back down at the loop's foot, not held up in it.
class StuntLoopTooSlow : public testing::TestWithParam<float> {};

TEST_P(StuntLoopTooSlow, ACarTooSlowDoesNotGetRoundAndComesBackDown) {
    LoopLevel g(18);
    const Vector3 base = g.loop->position;
    const CarParts car = g.Car(base - Vector3{0, 0, 6});
    g.world.Advance(0.5);
    car.rigidbody->SetVelocity({0, 0, GetParam()});
    float farthest = 0;
    for (int i = 0; i < 500; ++i) {
        g.world.Frame();
        farthest = std::max(farthest, car.root->transform().position().z);
    }
    EXPECT_LT(farthest, g.DeckStart());
    EXPECT_LT(car.root->transform().position().y, base.y + 2);
    EXPECT_LT(glm::length(car.rigidbody->velocity()), 3);
}

INSTANTIATE_TEST_SUITE_P(Speeds, StuntLoopTooSlow, testing::Values(8.f, 12.f),
                         [](const testing::TestParamInfo<float>& info) {
                             return std::to_string(int(info.param)) + "ms";
                         });

// What a car is made of, which no zone may change.
struct Settings {
    float mass, drag, motorForce, frictionSlip, rearGrip, suspensionStiffness, friction;
    bool useGravity;
    bool operator==(const Settings&) const = default;
};

Settings Of(const CarParts& car) {
    const engine::Rigidbody& body = *car.rigidbody;
    const engine::VehicleController& v = *car.vehicle;
    return {body.mass,
            body.drag,
            v.motorForce,
            v.frictionSlip,
            v.rearGrip,
            v.suspensionStiffness,
            car.collider->friction,
            body.useGravity};
}

TEST(StuntLoopZone, CarriesOnlyACarInsideOnItsWheelsAndChangesNoCarsSettings) {
    LoopLevel g(6);
    const engine::Ref<LoopZone> zone = g.Zone();
    ASSERT_TRUE(zone);
    const Vector3 base = g.loop->position;
    // One driven into the loop, one parked on the run-up beside the way in, one dropped into
    // the loop from high in its middle, in the air; only the first is driven.
    const CarParts driven = g.Car(base - Vector3{0, 0, 20});
    const CarParts parked = g.Car(base - Vector3{4, 0, 30});
    Vector3 middle{0};
    for (const LoopZone::Point& p : LoopZone::Curve())
        middle += p.middle / float(LoopZone::Curve().size());
    const CarParts dropped = g.Car(base + engine::AngleAxis(g.loop->heading, engine::Vec3::up) *
                                              (middle * g.loop->size));
    parked.vehicle->useInput = dropped.vehicle->useInput = false;
    const std::vector<Settings> before{Of(driven), Of(parked), Of(dropped)};
    g.input->SetAxis("Vertical", 1);
    driven.rigidbody->SetVelocity({0, 0, 16});
    // In the air inside the zone, the dropped car falls as anything does.
    g.world.Frames(10);
    EXPECT_EQ(zone->cars(), std::vector{dropped.rigidbody});
    EXPECT_NEAR(dropped.rigidbody->velocity().y, -9.81f * 0.2f, 0.1f);
    EXPECT_NEAR(glm::length(dropped.rigidbody->velocity() * Vector3{1, 0, 1}), 0, 0.01f);
    bool drivenCarried = false, parkedCarried = false;
    for (int i = 0; i < 100; ++i) {
        g.world.Frame();
        for (const auto& car : zone->cars()) {
            drivenCarried |= car == driven.rigidbody;
            parkedCarried |= car == parked.rigidbody;
        }
    }
    EXPECT_TRUE(drivenCarried);
    EXPECT_GT(driven.root->transform().position().y, 0.5f * g.loop->size.y);  // up in the loop
    EXPECT_FALSE(parkedCarried);
    EXPECT_LT(glm::length(parked.rigidbody->velocity()), 0.05f);
    EXPECT_EQ((std::vector{Of(driven), Of(parked), Of(dropped)}), before);
}
