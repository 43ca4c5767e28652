// What rubs between two colliders: the product of their frictions, as Bullet combines them,
// each collider of a body rubbing by its own.
#include <gtest/gtest.h>

#include "tests/platform/physics/PhysicsTestSupport.h"

using namespace engine;
using namespace engine::test;

namespace {

constexpr float kSlope = 25;  // degrees: a pair rubbing by less than tan 25° = 0.466 slides

struct SlopeCase {
    const char* name;
    float slope;   // the slope's friction
    float bottom;  // the box's collider that lies on the slope
    float top;     // a second collider of the box, on top of it, touching nothing
    bool slides;
};

class FrictionOnASlope : public ::testing::TestWithParam<SlopeCase> {};

}  // namespace

TEST_P(FrictionOnASlope, ABoxLeftOnItStopsOrSlidesByThePairsFriction) {
    const SlopeCase& c = GetParam();
    TestWorld world(0.02);
    const Quaternion tilt = AngleAxis(-kSlope, Vec3::right);
    auto slope = world.Create("Slope");
    slope->transform().SetRotation(tilt);
    auto ground = slope->AddComponent<BoxCollider>();
    ground->size = {20, 1, 20};
    ground->friction = c.slope;

    const Vector3 normal = tilt * Vec3::up;
    const Vector3 start = normal * 1.01f;
    auto box = world.Create("Box");
    box->transform().SetPositionAndRotation(start, tilt);
    auto top = box->AddComponent<BoxCollider>();
    top->center = {0, 1, 0};
    top->friction = c.top;
    box->AddComponent<Rigidbody>()->mass = 1;
    // The collider that touches is not the body's first.
    auto bottom = world.Create("Bottom", &box->transform());
    bottom->AddComponent<BoxCollider>()->friction = c.bottom;

    world.Advance(2);
    const float moved = glm::length(box->transform().position() - start);
    if (c.slides)
        EXPECT_GT(moved, 0.5f);
    else
        EXPECT_LT(moved, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, FrictionOnASlope,
    ::testing::Values(
        // Two colliders of the default friction rub by 0.6.
        SlopeCase{"Defaults", Collider::kDefaultFriction, Collider::kDefaultFriction,
                  Collider::kDefaultFriction, false},
        SlopeCase{"SlipperySlope", 0.2f, Collider::kDefaultFriction, Collider::kDefaultFriction,
                  true},
        SlopeCase{"Frictionless", 0, 5, 5, true},
        // 0.4 x 1.5 = 0.6 holds, where the smaller of the two would slide; 2 x 0.2 = 0.4
        // slides, where the larger or the mean would hold.
        SlopeCase{"ProductHolds", 0.4f, 1.5f, 1.5f, false},
        SlopeCase{"ProductSlides", 2, 0.2f, 0.2f, true},
        // The box's collider that touches the slope is the one that rubs.
        SlopeCase{"TouchingColliderSlick", 1, 0.1f, 5, true},
        SlopeCase{"TouchingColliderGrippy", 1, 5, 0.1f, false}),
    [](const ::testing::TestParamInfo<SlopeCase>& info) { return std::string(info.param.name); });
