/*
 * Checks the camera's coordinate conversions, its replaceable matrices, the choice of the main
 * camera and the order of events in a render. Expected positions are worked out by hand or by
 * converting there and back. The render test follows one path: the culled renderers get
 * OnWillRender, which may itself render another camera, and then drawCamera receives the list.
 * Camera::current() has to follow that nesting and be empty once the outermost render ends.
 */
#include <gtest/gtest.h>

#include "platform/graphics/Camera.h"
#include "platform/graphics/GraphicsService.h"
#include "platform/graphics/Renderer.h"
#include "platform/graphics/Screen.h"
#include "platform/testing/TestWorld.h"

using namespace engine;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

// Records each camera it is rendered by, and what Camera::current() said then.
struct RenderProbe : Behaviour {
    std::vector<std::string> seen;
    // Optional hook, run inside the callback after the camera has been recorded, which lets a test
    // render again from there.
    std::function<void(Camera&)> also;
    void OnWillRender(Camera& camera) override {
        // A camera other than the current one adds a suffix to the name, so the plain name
        // comparisons in the test fail.
        seen.push_back(camera.sceneObject().name + (Camera::current() == &camera ? "" : " (?)"));
        if (also) also(camera);
    }
};

}  // namespace

TEST(Camera, ScreenPointsFollowTheEnginesAxes) {
    TestWorld world;  // screen 1280 x 720
    auto cam = world.Create("Camera")->AddComponent<Camera>();
    // An unrotated camera at the origin looks along +z. The point falls in the middle of the
    // screen, and z holds its distance in units, not a depth from 0 to 1.
    ExpectNear(cam->WorldToScreenPoint({0, 0, 10}), {640, 360, 10}, 1e-3f, "ahead");
    // Half the height over the tangent of half the 60 degree view angle, at distance 10: 360 /
    // 0.577 / 10 is about 62.4 pixels. The point (1, 2, 10) thus lands near (702.4, 484.7), with y
    // growing upwards.
    const float up = 360 / std::tan(30 * kDeg2Rad) / 10;  // pixels per unit at 10
    ExpectNear(cam->WorldToScreenPoint({1, 2, 10}), {640 + up, 360 + 2 * up, 10}, 1e-2f,
               "right and up");
    cam->transform().SetEulerAngles({0, 90, 0});  // now looking along +x
    ExpectNear(cam->WorldToScreenPoint({10, 0, 0}), {640, 360, 10}, 1e-3f, "turned");
    // Points behind the camera are still projected, so callers have to look at the sign of z.
    EXPECT_LT(cam->WorldToScreenPoint({-10, 0, 0}).z, 0) << "behind";
}

TEST(Camera, WorldToScreenAndBackIsTheSamePoint) {
    TestWorld world;
    Screen::SetResolution(800, 480);
    auto cam = world.Create("Camera")->AddComponent<Camera>();
    cam->transform().SetPosition({3, 4, -12});
    cam->transform().SetEulerAngles({15, 30, 5});
    // All of these lie in front of the tilted camera, where the conversion can be reversed.
    const Vector3 points[] = {{0, 0, 0}, {5, 6, 2}, {-8, 1, 20}, {3, 4.5f, -10}};
    struct Setup {
        const char* name;
        bool orthographic;
        std::shared_ptr<RenderTexture> target;
        Rect viewport;
    } setups[] = {
        {"perspective", false, nullptr, {0, 0, 1, 1}},
        {"orthographic", true, nullptr, {0, 0, 1, 1}},
        {"into a texture, part of it",
         false,
         std::make_shared<RenderTexture>(256, 128, 16),
         {0.25f, 0.5f, 0.5f, 0.5f}},
    };
    for (const auto& s : setups) {
        cam->orthographic = s.orthographic;
        cam->targetTexture = s.target;
        cam->rect = s.viewport;
        for (const auto& p : points) {
            const Vector3 screen = cam->WorldToScreenPoint(p);
            ExpectNear(cam->ScreenToWorldPoint(screen), p, 1e-3f, s.name);
            const Ray ray = cam->ScreenPointToRay(screen);
            const Vector3 toPoint = p - ray.origin;
            // The direction has unit length, so this is the projection of toPoint onto the ray. It
            // equals toPoint only if the point lies on the ray.
            ExpectNear(ray.direction * glm::dot(toPoint, ray.direction), toPoint, 1e-3f,
                       std::string(s.name) + ": the ray passes through the point");
            EXPECT_NEAR(cam->WorldToScreenPoint(ray.origin).z, cam->nearClipPlane, 1e-4)
                << s.name << ": the ray starts on the near plane";
        }
    }
    // The last setup is still in force: half of each side gives 128 by 64 pixels, so 2. The 800 by
    // 480 screen would give about 1.67.
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);  // half of 256 x 128
}

TEST(Camera, ObliqueProjectionClipsAtThePlaneAndKeepsTheImage) {
    TestWorld world;
    auto cam = world.Create("Camera")->AddComponent<Camera>();
    // A tilted plane 5 in front of the camera (camera space looks down -z), its normal
    // pointing away from the camera: the side beyond it is kept.
    const Vector3 n = Normalized(Vector3{0.3f, 0.4f, -1});
    const Vector3 onPlane{0, 0, -5};
    // Points on the plane satisfy dot(n, p) + w = 0. Here n is about (0.27, 0.36, -0.89), so w is
    // about -4.47; the camera at the origin gets that negative value and lies on the clipped side.
    const Vector4 plane{n, -glm::dot(n, onPlane)};
    const Matrix4x4 oblique = cam->CalculateObliqueMatrix(plane);
    const Matrix4x4 normal = cam->projectionMatrix();
    auto project = [](const Matrix4x4& m, const Vector3& p) {
        // Dividing by w gives normalised coordinates, in which the near plane has depth -1.
        const Vector4 c = m * Vector4{p, 1};
        return Vector3{c} / c.w;
    };
    // Both vectors are perpendicular to n, so adding any multiple of them to onPlane stays on the
    // plane.
    const Vector3 u = Normalized(glm::cross(n, Vector3{0, 1, 0})), v = glm::cross(n, u);
    for (const Vector3 p : {onPlane, onPlane + u * 2.0f, onPlane + v * 1.5f - u})
        EXPECT_NEAR(project(oblique, p).z, -1, 1e-4) << "on the plane: depth of the near plane";
    EXPECT_GT(project(oblique, onPlane + n * 3.0f).z, -1) << "beyond the plane: drawn";
    EXPECT_LT(project(oblique, onPlane - n * 1.0f).z, -1) << "before the plane: clipped";
    // A point well beyond the plane must keep its place in the image; only its depth may differ
    // between the two matrices.
    const Vector3 p{1, -0.5f, -20};
    EXPECT_NEAR(project(oblique, p).x, project(normal, p).x, 1e-5);
    EXPECT_NEAR(project(oblique, p).y, project(normal, p).y, 1e-5);

    cam->SetProjectionMatrix(oblique);
    EXPECT_EQ(cam->projectionMatrix(), oblique);
    cam->ResetProjectionMatrix();
    EXPECT_EQ(cam->projectionMatrix(), normal);
}

TEST(Camera, ACustomViewHoldsUntilReset) {
    TestWorld world;
    auto cam = world.Create("Mirror")->AddComponent<Camera>();
    const Matrix4x4 view = cam->worldToCameraMatrix();
    // Setting even the unchanged view fixes it, so the move on the next line must not show until
    // the reset.
    cam->SetWorldToCameraMatrix(view);
    cam->transform().SetPosition({0, 10, 0});
    EXPECT_EQ(cam->worldToCameraMatrix(), view);
    cam->ResetWorldToCameraMatrix();
    // The camera's own position is the origin of camera space, which makes it a simple check of
    // the recomputed view.
    ExpectNear(MultiplyPoint(cam->worldToCameraMatrix(), {0, 10, 0}), {0, 0, 0}, 1e-6f,
               "follows the transform again");
}

TEST(Camera, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    TestWorld world;
    EXPECT_FALSE(Camera::main());
    world.Create("Untagged")->AddComponent<Camera>();
    auto disabled = world.Create("Disabled");
    disabled->tag = "MainCamera";
    disabled->AddComponent<Camera>()->SetEnabled(false);
    auto inactive = world.Create("Inactive");
    inactive->tag = "MainCamera";
    inactive->AddComponent<Camera>();
    inactive->SetActive(false);
    // Three cameras exist, but one has no tag, one is disabled and one sits on an inactive object,
    // so none qualifies.
    EXPECT_FALSE(Camera::main());
    auto garage = world.Create("Garage");
    garage->tag = "MainCamera";
    auto cam = garage->AddComponent<Camera>();
    auto later = world.Create("Later");
    later->tag = "MainCamera";
    later->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), cam);
    inactive->SetActive(true);
    // Inactive was created before Garage, so once active it takes over: creation order decides,
    // not the order of activation.
    EXPECT_EQ(Camera::main()->sceneObject().name, "Inactive");
}

TEST(Camera, RenderingTellsTheVisibleObjectsAndMayRenderAnotherCamera) {
    TestWorld world;
    auto cam = world.Create("View")->AddComponent<Camera>();
    cam->transform().SetPosition({0, 0, -10});  // everything below is ahead of it
    // Clears bit 4 and keeps every other layer. Mirror keeps its default mask and therefore does
    // see Water.
    cam->cullingMask = ~(1u << 4);              // no water
    auto drawn = world.Create("Car");
    drawn->AddComponent<MeshRenderer>();
    auto car = drawn->AddComponent<RenderProbe>();
    auto water = world.Create("Water");
    water->layer = 4;
    water->AddComponent<MeshRenderer>();
    auto waterProbe = water->AddComponent<RenderProbe>();
    auto hidden = world.Create("Hidden");  // a renderer that is off
    hidden->AddComponent<MeshRenderer>()->SetEnabled(false);
    auto hiddenProbe = hidden->AddComponent<RenderProbe>();
    world.Create("Empty")->AddComponent<RenderProbe>();  // nothing to draw

    // The car renders a second, disabled camera the first time it is seen, creating it
    // then (as a mirror does); the second render sees the car again, inside the first.
    Ref<Camera> mirror;
    car->also = [&](Camera& by) {
        // Mirror's render calls this hook again. The reference is assigned before Render, so the
        // inner call returns here instead of recursing without end.
        if (mirror || by.sceneObject().name != "View") return;
        mirror = world.Create("Mirror")->AddComponent<Camera>();
        mirror->transform().SetPosition({0, 0, -5});
        // Disabling keeps the mirror out of RenderAll; an explicit Render still works.
        mirror->SetEnabled(false);
        mirror->Render();
        // The nested render has to hand the current camera back to the outer one.
        EXPECT_EQ(Camera::current(), cam);
    };
    std::vector<std::string> draws;
    world.engine().Service<GraphicsService>().drawCamera = [&](Camera& c, const auto& rs) {
        draws.push_back(c.sceneObject().name + " " + std::to_string(rs.size()));
    };

    cam->Render();
    EXPECT_EQ(car->seen, (std::vector<std::string>{"View", "Mirror"}));
    EXPECT_EQ(waterProbe->seen, (std::vector<std::string>{"Mirror"}));  // not in View's mask
    EXPECT_TRUE(hiddenProbe->seen.empty());
    // The callbacks run before the outer camera draws, so Mirror finishes first. It draws Car and
    // Water, while View draws only Car; Hidden and Empty add to neither count.
    EXPECT_EQ(draws, (std::vector<std::string>{"Mirror 2", "View 1"}));
    EXPECT_FALSE(Camera::current());

    // Layer 0 is within View's mask, so Water becomes visible to it from now on.
    water->layer = 0;
    Camera::RenderAll();  // the disabled mirror is not among them
    // View and Mirror from the first render plus View now; the mirror already exists, so the hook
    // does nothing this time.
    EXPECT_EQ(car->seen.size(), 3u);
    EXPECT_EQ(waterProbe->seen, (std::vector<std::string>{"Mirror", "View"}));
}
