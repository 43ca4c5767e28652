/*
 * Fixes the conventions of the math library by example: which way positive angles turn, the order
 * of Euler angles, the range they read back in, and what bounds count as inside. Results are
 * mostly compared as turned vectors, since different angles can describe one rotation.
 */
#include <gtest/gtest.h>

#include "platform/math/Bounds.h"
#include "platform/math/Vector.h"

using namespace engine;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Rotation, LeftHandedYUp) {
    ExpectNear(Euler(0, 90, 0) * Vec3::forward, Vec3::right);
    ExpectNear(Euler(90, 0, 0) * Vec3::forward, Vec3::down);
    ExpectNear(Euler(0, 0, 90) * Vec3::right, Vec3::up);
}

TEST(Rotation, EulerAppliesZThenXThenY) {
    const Quaternion q = Euler(30, 40, 50);
    // A quaternion product applies its right factor first, so z stands last.
    const Quaternion manual = Euler(0, 40, 0) * Euler(30, 0, 0) * Euler(0, 0, 50);
    ExpectNear(q * Vector3(1, 2, 3), manual * Vector3(1, 2, 3));
}

TEST(Rotation, EulerAnglesReadBackInRange) {
    struct Case {
        Vector3 in, out;
    };
    // Angles read back from 0 up to but not including 360. A tiny negative one must become
    // 359.9999 and not round up to 360.
    const Case cases[] = {
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{0, 370, 0}, {0, 10, 0}},
        {{0, -0.0001f, 0}, {0, 359.9999f, 0}},
        {{45, 180, 0}, {45, 180, 0}},
    };
    for (auto& c : cases) {
        const Vector3 e = EulerAngles(Euler(c.in));
        ExpectNear(e, c.out, 2e-3f);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0);
            EXPECT_LT(e[i], 360);
        }
    }
    // Straight up or down: the same rotation comes back.
    const Quaternion lock = Euler(90, 30, 0);
    // At 90 degrees of pitch, yaw and roll turn about the same axis, so the angles may differ;
    // only their effect is compared.
    ExpectNear(Euler(EulerAngles(lock)) * Vector3(1, 2, 3), lock * Vector3(1, 2, 3), 1e-3f);
}

TEST(Rotation, LookRotationFacesForwardWithUpKept) {
    const Quaternion q = LookRotation({1, 0, 1}, Vec3::up);
    ExpectNear(q * Vec3::forward, Normalized({1, 0, 1}));
    ExpectNear(q * Vec3::up, Vec3::up);
    ExpectNear(LookRotation({0, 1, 0}, Vec3::up) * Vec3::forward, Vec3::up);  // degenerate up
    // A zero direction has nothing to face and gives no turn at all.
    EXPECT_EQ(LookRotation(Vec3::zero), kIdentityRotation);
}

TEST(Rotation, FromToAndAngles) {
    ExpectNear(FromToRotation(Vec3::forward, Vec3::right) * Vec3::forward, Vec3::right);
    // Opposite directions leave the axis of the half turn open, so only the result is checked.
    ExpectNear(FromToRotation(Vec3::forward, Vec3::back) * Vec3::forward, Vec3::back);
    EXPECT_NEAR(Angle(Vec3::forward, Vec3::right), 90, 1e-4);
    EXPECT_NEAR(SignedAngle(Vec3::forward, Vec3::right, Vec3::up), 90, 1e-4);
    EXPECT_NEAR(Angle(Euler(0, 10, 0), Euler(0, 50, 0)), 40, 1e-3);
}

TEST(Bounds, EncapsulateAndContainOnTheFaces) {
    // The second argument is the full size: 2 reaches from -1 to 1.
    Bounds b({0, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(b.Contains({1, 1, 1}));
    EXPECT_FALSE(b.Contains({1.001f, 0, 0}));
    b.Encapsulate(Vector3{3, 0, 0});
    ExpectNear(b.min(), {-1, -1, -1});
    ExpectNear(b.max(), {3, 1, 1});
    // This box starts at x = 3, right on the face, and touching counts. The next starts at 4.05
    // and misses.
    EXPECT_TRUE(b.Intersects(Bounds({4, 0, 0}, {2, 2, 2})));
    EXPECT_FALSE(b.Intersects(Bounds({5, 0, 0}, {1.9f, 2, 2})));
}

}  // namespace
