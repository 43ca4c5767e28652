/*
 * Checks which collider a ray reports: the nearest one that its layer mask, its length and the
 * trigger setting let through. Most scenes line colliders up along one axis, so that leaving one
 * out reveals the next behind it, and compare the hit object's name with the expected one. The
 * exact distances follow from where the near faces lie.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "tests/platform/physics/PhysicsTestSupport.h"

using namespace engine;
using namespace engine::test;

namespace {

// Three walls across the x axis, nearest first: on the ignore layer, on layer 8 and on
// the default layer.
struct Walls {
    // The centres are at x = 5, 10 and 15 and each wall is 1 thick, so a ray from the origin meets
    // faces at 4.5, 9.5 and 14.5. The struct keeps no references; the walls stay in the world
    // after the constructor returns.
    explicit Walls(TestWorld& world) {
        const std::pair<const char*, int> walls[] = {{"Ignored", 2}, {"Eight", 8}, {"Default", 0}};
        float x = 5;
        for (auto [name, layer] : walls) {
            auto wall = world.Create(name);
            wall->layer = layer;
            wall->transform().SetPosition({x, 0, 0});
            wall->AddComponent<BoxCollider>()->size = {1, 4, 4};
            x += 5;
        }
    }
};

// Turns a miss into a name as well, so that hits and misses can be compared in the same way. No
// object in these scenes may be called "nothing".
std::string HitName(const std::optional<RaycastHit>& hit) {
    return hit ? hit->collider->sceneObject().name : "nothing";
}

}  // namespace

TEST(Raycast, TheNearestHitOnTheMasksLayersAndNotTheIgnoreLayerUnlessNamed) {
    TestWorld world;
    Walls walls(world);
    struct Case {
        uint32_t mask;
        float maxDistance;
        const char* expected;
    };
    // Bit n of a mask lets layer n through. With bits 0 and 2 set, both the first and the last
    // wall qualify and the nearer one, "Ignored", wins. The last mask clears bits 2 and 8, which
    // leaves only the default wall, and its length is the largest float rather than infinity.
    const Case cases[] = {
        {Physics::kDefaultRaycastLayers, Physics::kInfinity, "Eight"},
        {Physics::kEverything, Physics::kInfinity, "Ignored"},
        {1u << 2, Physics::kInfinity, "Ignored"},
        {1u << 0, Physics::kInfinity, "Default"},
        {(1u << 0) | (1u << 2), Physics::kInfinity, "Ignored"},
        {1u << 0, 14.4f, "nothing"},  // the default wall's face is at 14.5
        {1u << 0, 14.6f, "Default"},
        {0, Physics::kInfinity, "nothing"},
        {~((1u << 2) | (1u << 8)), std::numeric_limits<float>::max(), "Default"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HitName(Physics::Raycast({0, 0, 0}, {1, 0, 0}, c.maxDistance, c.mask)),
                  c.expected)
            << "mask " << c.mask << " up to " << c.maxDistance;

    // The direction has length 2, yet the distance is expected in world units: 9.5 to the near
    // face of "Eight", not half of that. The default mask passes over the wall on the ignore
    // layer.
    auto hit = Physics::Raycast({0, 1, 0.5f}, {2, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);
    EXPECT_NEAR(hit->point.x, 9.5f, 1e-3f);
    EXPECT_NEAR(hit->point.y, 1, 1e-3f);
    EXPECT_NEAR(hit->normal.x, -1, 1e-4f);
    EXPECT_EQ(hit->rigidbody, nullptr);
    EXPECT_EQ(hit->transform().sceneObject().name, "Eight");
}

TEST(Raycast, AnUnlimitedRayReachesAsFarAsTheWorldGoes) {
    TestWorld world;
    auto far = world.Create("Far");
    far->transform().SetPosition({0, 0, 20000});
    far->AddComponent<SphereCollider>()->radius = 2;
    auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    // The sphere's near side is its centre less its radius, 20000 - 2 = 19998, which is also why
    // the ray of length 19000 below falls short.
    EXPECT_NEAR(hit->distance, 19998, 0.1f);
    EXPECT_NEAR(hit->normal.z, -1, 1e-3f);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 19000));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}));
    // A direction of zero length gives no hit.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}));
}

TEST(Raycast, ARayFromInsideAColliderDoesNotHitIt) {
    TestWorld world;
    auto box = world.Create("Box");
    box->AddComponent<BoxCollider>()->size = {2, 2, 2};
    auto ball = world.Create("Ball");
    ball->transform().SetPosition({0, 0, 5});
    ball->AddComponent<SphereCollider>();
    auto pill = world.Create("Pill");
    pill->transform().SetPosition({0, 0, 10});
    pill->AddComponent<CapsuleCollider>()->direction = 2;

    // The origin is the centre of the box, which is passed over in favour of the ball ahead. The
    // next casts do the same from within the ball and the pill.
    EXPECT_EQ(HitName(Physics::Raycast({0, 0, 0}, {0, 0, 1})), "Ball");
    EXPECT_EQ(HitName(Physics::Raycast({0, 0, 5}, {0, 0, 1})), "Pill");
    EXPECT_EQ(HitName(Physics::Raycast({0, 0, 10.2f}, {0, 0, 1})), "nothing");
    // Looking back from inside the pill, its own surface is again passed over, and the ball is
    // nearer than the box behind it.
    EXPECT_EQ(HitName(Physics::Raycast({0, 0, 10.2f}, {0, 0, -1})), "Ball");
    // The capsule's caps: its height is 2 with radius 0.5, so it ends at z = 9 and 11.
    auto pillHit = Physics::Raycast({0, 0, 7}, {0, 0, 1});
    EXPECT_NEAR(pillHit->point.z, 9, 1e-3f);
}

TEST(Raycast, TriggersAreHitUnlessQueriesLeaveThemOut) {
    TestWorld world;
    auto zone = world.Create("Zone");
    zone->transform().SetPosition({0, 0, 3});
    zone->AddComponent<BoxCollider>()->isTrigger = true;
    auto wall = world.Create("Wall");
    wall->transform().SetPosition({0, 0, 6});
    wall->AddComponent<BoxCollider>();
    EXPECT_EQ(HitName(Physics::Raycast({0, 0, 0}, {0, 0, 1})), "Zone");
    // This setting belongs to Physics and not to the world, so it is put back at the end. The
    // checks in between are EXPECT and not ASSERT, since a failed ASSERT would leave the test
    // before that.
    Physics::queriesHitTriggers = false;
    EXPECT_EQ(HitName(Physics::Raycast({0, 0, 0}, {0, 0, 1})), "Wall");
    Physics::queriesHitTriggers = true;
}

TEST(Raycast, CollidersOfOneBodyAreMaskedEachOnItsOwnLayer) {
    TestWorld world;
    auto robot = world.Create("Robot");
    robot->AddComponent<Rigidbody>()->useGravity = false;
    auto shield = world.Create("Shield", robot);
    shield->layer = Physics::kIgnoreRaycastLayer;
    // The shield's front is at z = -1.1, ahead of the core at the origin, so a ray coming from z =
    // -5 meets it first whenever its layer is in the mask.
    shield->transform().SetLocalPosition({0, 0, -1});
    shield->AddComponent<BoxCollider>()->size = {2, 2, 0.2f};
    auto core = world.Create("Core", robot);
    core->layer = 9;
    core->AddComponent<SphereCollider>();

    EXPECT_EQ(HitName(Physics::Raycast({0, 0, -5}, {0, 0, 1})), "Core");
    EXPECT_EQ(
        HitName(Physics::Raycast({0, 0, -5}, {0, 0, 1}, Physics::kInfinity, Physics::kEverything)),
        "Shield");
    // Neither the shield's layer nor the core's is in this mask, so both are missed although they
    // belong to one body.
    EXPECT_EQ(HitName(Physics::Raycast({0, 0, -5}, {0, 0, 1}, Physics::kInfinity, 1u << 0)),
              "nothing");
    // A layer changed by a script counts at once.
    core->layer = 0;
    // No frame runs between the change of layer and this cast, so the mask has to be tested
    // against the object's current layer.
    EXPECT_EQ(HitName(Physics::Raycast({0, 0, -5}, {0, 0, 1}, Physics::kInfinity, 1u << 0)),
              "Core");
}
