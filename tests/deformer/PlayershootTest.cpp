// The desktop test shooter and its bullets.
#include "deformer/Playershoot.h"

#include <gtest/gtest.h>

#include "deformer/Bullet.h"
#include "platform/input/Cursor.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/testing/TestWorld.h"
#include "tests/deformer/DeformerTestSupport.h"

using namespace engine;
using deformer_test::Body;
using deformer_test::GridMesh;

namespace {

// A camera with the shooter, its label and a bullet template, the input from a script.
struct Range {
    // Declared first, so the world exists before the constructor creates objects in it and is
    // destroyed after the members below.
    TestWorld world;
    // Shared between the input system and the test: what a test scripts here is what the next
    // frame reads.
    std::shared_ptr<ScriptedInput> input = std::make_shared<ScriptedInput>();
    Ref<SceneObject> camera;
    Ref<Playershoot> shooter;
    Ref<Text> label;

    // Sets the scene up without running a frame. Fields assigned after AddComponent are therefore
    // in place when the shooter starts, and tests can still change the camera or the clamp angle
    // before their first Frame.
    explicit Range(int shotPower, const Vector3& eulerAngles = {0, 0, 0}) {
        Input::SetSource(input);
        auto bullet = CreateTemplate("Bullet");
        bullet->AddComponent<SphereCollider>()->radius = 0.1f;
        // Without gravity the velocity a shot leaves with stays as it is, so tests can compare it
        // after a frame has run.
        bullet->AddComponent<Rigidbody>()->useGravity = false;
        bullet->AddComponent<Bullet>();
        label = world.Create("Power")->AddComponent<Text>();
        camera = world.Create("Camera");
        camera->transform().SetLocalEulerAngles(eulerAngles);
        shooter = camera->AddComponent<Playershoot>();
        shooter->bulletTemplate = bullet;
        shooter->shotPower = shotPower;
        shooter->shotPowerText = label;
    }

    // Finds a bullet by the name a copy of the template gets; the result is empty when no such
    // bullet exists.
    Ref<SceneObject> Shot() const { return SceneObject::Find("Bullet(Clone)"); }
};

}  // namespace

TEST(Playershoot, BeforeItsFirstFrameItLocksTheCursorAndShowsThePowerWithinOneToTen) {
    struct Case {
        int set, shown;
    };
    // One value below the range, one above it and one inside: 0 rises to 1, 25 drops to 10, 2
    // stays.
    for (const Case c : {Case{0, 1}, Case{25, 10}, Case{2, 2}}) {
        Range range(c.set);
        range.world.Frame();
        EXPECT_EQ(range.shooter->shotPower, c.shown);
        EXPECT_EQ(range.label->text, std::to_string(c.shown) + " (Scroll to change)");
        EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
    }
}

TEST(Playershoot, ScrollingChangesThePowerByOneWithinOneToTen) {
    struct Case {
        int from;
        float notches;
        int to;
    };
    // The last case shows that the size of the scroll does not count: three notches in one frame
    // take 5 to 6, not to 8. At 10 and 1 a further notch changes nothing.
    for (const Case c :
         {Case{2, 1, 3}, Case{2, -1, 1}, Case{10, 1, 10}, Case{1, -1, 1}, Case{5, 3, 6}}) {
        Range range(c.from);
        range.world.Frame();
        range.input->Scroll(c.notches);
        range.world.Frame();
        EXPECT_EQ(range.shooter->shotPower, c.to) << c.from << " " << c.notches;
        EXPECT_EQ(range.label->text, std::to_string(c.to) + " (Scroll to change)");
    }
}

TEST(Playershoot, AClickFiresABulletForwardAtTwiceThePower) {
    for (const int power : {2, 10}) {
        Range range(power, {0, 90, 0});  // looking along +x
        range.camera->transform().SetPosition({1, 2, 3});
        range.world.Frame();
        // The first frame locked the cursor, so it is freed here; otherwise the last check would
        // pass without the click doing anything.
        Cursor::SetLockState(CursorLockMode::None);
        range.input->ClickMouseButton(0);
        range.world.Frame();
        auto shot = range.Shot();
        ASSERT_TRUE(shot);
        const Vector3 velocity = shot->GetComponent<Rigidbody>()->velocity();
        // A yaw of 90 degrees turns forward from +z to +x, so the whole speed is in x: 4 for power
        // 2, 20 for power 10.
        EXPECT_NEAR(velocity.x, 2.0f * power, 1e-3f);
        EXPECT_NEAR(velocity.y, 0, 1e-3f);
        EXPECT_NEAR(velocity.z, 0, 1e-3f);
        EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);  // any click locks it
    }
}

TEST(Playershoot, EscapeFreesTheCursorAndLocksItAgain) {
    Range range(2);
    range.world.Frame();
    range.input->TapKey(KeyCode::Escape);
    range.world.Frame();
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
    range.world.Frame();  // the key goes up
    range.input->TapKey(KeyCode::Escape);
    range.world.Frame();
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
}

TEST(Playershoot, ItFliesWithTheKeysAndLooksWithTheMouseWithinTheClampAngle) {
    Range range(2, {0, 90, 0});
    range.world.Frame();
    range.input->SetAxis("Vertical", 1);
    range.world.Advance(1);
    EXPECT_NEAR(range.camera->transform().position().x, 2, 0.05f);  // movespeed 2 along +x
    EXPECT_NEAR(range.camera->transform().position().z, 0, 1e-4f);

    range.input->SetAxis("Vertical", 0);
    range.input->SetAxis("Mouse Y", -1);  // the mouse pulled back: the view goes down
    range.world.Advance(2);
    // Two seconds are enough to reach the limit. The clamp gives exactly 80, so no tolerance for
    // summed steps is needed.
    EXPECT_FLOAT_EQ(range.shooter->rotX, 80);
    const Vector3 angles = range.camera->transform().eulerAngles();
    EXPECT_NEAR(angles.x, 80, 1e-3f);
    EXPECT_NEAR(angles.y, 90, 1e-3f);
}

// A pitch of -10 comes back from the Euler angles as 350. That is above the limit of 80, so the
// view ends at 80 down instead of 10 up.
TEST(Playershoot, APitchAboveTheHorizonIsReadAsNearlyAFullTurnAndClampedDownwards) {
    Range range(2, {-10, 0, 0});
    range.world.Frame();  // Start, then the first frame
    EXPECT_FLOAT_EQ(range.shooter->rotX, 80);
}

TEST(Bullet, ABulletGoesAfterThreeSeconds) {
    Range range(2);
    range.world.Frame();
    range.input->ClickMouseButton(0);
    range.world.Frame();
    ASSERT_TRUE(range.Shot());
    range.world.Advance(2.9);
    EXPECT_TRUE(range.Shot());
    // The two advances bracket the lifetime: the bullet is there after 2.9 seconds and gone after
    // 3.1.
    range.world.Advance(0.2);
    EXPECT_FALSE(range.Shot());
}

TEST(Bullet, AShotAtPowerTwoDentsADeformableBody) {
    // Looking straight down at a floor one metre below.
    Range range(2, {90, 0, 0});
    // Must be set before the first frame: with the limit of 80 the camera's pitch of 90 would be
    // clamped and the shot would go off at a slant.
    range.shooter->clampAngle = 90;
    range.camera->transform().SetPosition({0, 1, 0});
    // 21 by 21 vertices, 441 in all, so index 220 (10 * 21 + 10) is the middle one.
    Body floor(GridMesh(21, 0.05f), true);
    range.world.Frame();
    range.input->ClickMouseButton(0);
    range.world.Frame();
    ASSERT_TRUE(range.Shot());
    EXPECT_NEAR(range.Shot()->GetComponent<Rigidbody>()->velocity().y, -4, 1e-3f);

    const float centre = [&] {
        // The ball has to cover about 0.9 metres at 4 m/s, some 0.23 seconds, so half a second
        // includes the hit.
        range.world.Advance(0.5);
        return floor.vertices()[220].y;  // the vertex under the camera
    }();
    // 4 m/s: 4/30 deep at each contact point (the ball touches a few triangles there).
    EXPECT_LT(centre, -0.1f);
    // One contact gives about 0.133, so the centre must lie deeper than 0.1 but less deep than two
    // full dents, 0.267.
    EXPECT_GT(centre, -2 * 4 / 30.0f);
}
