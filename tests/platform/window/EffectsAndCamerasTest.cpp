#include <stb_image.h>

#include <filesystem>

#include "platform/graphics/Light.h"
#include "platform/graphics/LineRenderer.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/graphics/QualitySettings.h"
#include "platform/graphics/RenderSettings.h"
#include "platform/window/ShadowProxies.h"
#include "tests/platform/window/WindowTestSupport.h"

using namespace window_test;

TEST(SceneDrawing, TransparentSurfacesAreDrawnFarthestFirstAndTintWithTheirOpacity) {
    WindowWorld w;
    ASSERT_TRUE(w.host);
    auto cam = w.world.Create("Camera")->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color::white();
    auto pane = BoxMesh({4, 4, 0.01f});
    // The near blue pane first: drawn in creation order, the far red one would cover it.
    auto blue = Paint("Blue glass", {0, 0, 1, 0.6f});
    auto red = Paint("Red glass", {1, 0, 0, 0.6f});
    Shape(w.world, "Near", pane, blue, {0, 0, 4});
    Shape(w.world, "Far", pane, red, {0, 0, 6});
    Shape(w.world, "Beside", pane, Paint("Faint", {0, 1, 0, 0.2f}), {5, 0, 5});
    const Frame f = w.Show();
    w.Keep("glass");
    // By blending alone, over white: the red pane gives (1, 0.4, 0.4), then the blue one over it
    // (0.4, 0.16, 0.76), so blue leads. In the other order red would lead, with (0.76, 0.16, 0.4).
    const Color both = f.Mean(640, 360);
    EXPECT_GT(both.b, both.r + 0.15f) << both.r << " " << both.g << " " << both.b;
    EXPECT_GT(both.r, 0.05f) << "the far pane shows through the near one";

    blue->SetColor({0, 0, 1, 1});  // opaque now: nothing behind it shows
    const Color solid = w.Show().Mean(640, 360);
    EXPECT_LT(solid.r, 0.05f);
}

TEST(SceneDrawing, TheSunCastsShadowsAtTheQualityLevelsThatHaveThem) {
    // A body small enough to cast itself, and one that casts through its coarse copy.
    for (const auto& [rings, segments] : {std::pair{48, 64}, {120, 250}}) {
        SCOPED_TRACE(std::to_string(rings * segments) + " quads");
        WindowWorld w;
        ASSERT_TRUE(w.host);
        CarScene scene(w.world);
        scene.body->GetComponent<MeshFilter>()->sharedMesh =
            BodyMesh({1.0f, 0.6f, 2.0f}, rings, segments);
        auto sun = w.world.Create("Sun");
        sun->AddComponent<Light>()->type = LightType::Directional;
        sun->transform().SetEulerAngles({35, 180, 0});  // low, from behind the car: towards us
        // The body's centre is 0.7 up, and light falling at 35 degrees carries its shadow 0.7 /
        // tan 35 = 1 towards -z. The body ends at z = -2 and its shadow at about -3.2, so z = -2.6
        // is floor beside the body, in its shadow.
        const Vector3 shaded = scene.camera->WorldToScreenPoint({0, 0, -2.6f});
        const Vector3 open = scene.camera->WorldToScreenPoint({-4, 0, 1});

        // Level 0 serves as the frame without shadows: against it, level 3 must darken the shaded
        // point and leave the open one as it was.
        QualitySettings::SetQualityLevel(0);
        const Frame flat = w.Show();
        QualitySettings::SetQualityLevel(3);
        const Frame shadowed = w.Show();
        w.Keep("car-shadow-" + std::to_string(rings));
        const Color a = flat.Mean(shaded.x, shaded.y, 3), b = shadowed.Mean(shaded.x, shaded.y, 3);
        EXPECT_LT(b.r + b.g + b.b, (a.r + a.g + a.b) * 0.75f) << "in the car's shadow";
        const Color c = flat.Mean(open.x, open.y, 3), d = shadowed.Mean(open.x, open.y, 3);
        EXPECT_NEAR(c.r + c.g + c.b, d.r + d.g + d.b, 0.03f) << "in the open";

        // The shadow goes with the car (and is drawn again only then).
        w.Show();
        // The body reaches 1 to each side, so at x = -4 its shadow is clear of x = 0; a shadow map
        // kept from the frame before would leave this point dark.
        scene.body->transform().SetPosition({-4, 0.7f, 4});
        const Color moved = w.Show().Mean(shaded.x, shaded.y, 3);
        EXPECT_NEAR(moved.r + moved.g + moved.b, a.r + a.g + a.b, 0.03f) << "lit again";
    }
}

TEST(ShadowProxies, ABigMeshCastsThroughAFewThousandVerticesInItsOwnShape) {
    const auto body = BodyMesh({1.0f, 0.6f, 2.0f}, 120, 250);
    const auto coarse = ShadowProxies::Cluster(*body, ShadowProxies::kCells);
    EXPECT_LT(coarse->vertexCount(), body->vertexCount() / 5);
    // triangles() lists indices, three to a triangle, so more than 1000 triangles must remain.
    EXPECT_GT(coarse->triangles().size(), 3000u);
    // Its extent is the body's, short by less than a cell at each side.
    const float cell = 4.0f / float(ShadowProxies::kCells);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(coarse->bounds().min()[k], body->bounds().min()[k], cell) << k;
        EXPECT_NEAR(coarse->bounds().max()[k], body->bounds().max()[k], cell) << k;
    }
    // Every vertex lies near the body's surface: on the ellipsoid, give or take a cell.
    for (const Vector3& p : coarse->vertices()) {
        const float r = glm::length(p / Vector3{1.0f, 0.6f, 2.0f});
        // Dividing by the half-axes maps the ellipsoid to a unit sphere and stretches an error
        // most along the shortest one, 0.6, so an offset of one cell can grow to cell / 0.6.
        ASSERT_NEAR(r, 1.0f, cell / 0.6f) << p.x << " " << p.y << " " << p.z;
    }
}

TEST(SceneDrawing, LasersAndExplosionsAreDrawnOverTheScene) {
    WindowWorld w;
    ASSERT_TRUE(w.host);
    auto cam = w.world.Create("Camera")->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color::black();
    auto laser = w.world.Create("Laser")->AddComponent<LineRenderer>();
    laser->SetPositions({{-3, 1, 8}, {3, 1, 8}});
    laser->startWidth = laser->endWidth = 0.2f;
    laser->startColor = laser->endColor = Color::red();
    auto blast = w.world.Create("Explosion");
    blast->transform().SetPosition({0, -1.5f, 8});
    auto fx = blast->AddComponent<ParticleSystem>();
    // With automatic play off, the particles in the frame are those of the Emit call.
    fx->playOnAwake = false;
    fx->startSpeed = 0.5f;
    fx->startSize = 1;
    fx->startColor = Color::yellow();
    fx->Emit(40);
    const Frame f = w.Show();
    w.Keep("effects");
    const Vector3 beam = cam->WorldToScreenPoint({1, 1, 8});
    const Vector3 fire = cam->WorldToScreenPoint({0, -1.5f, 8});
    EXPECT_TRUE(Reddish(f.Mean(beam.x, beam.y, 1)));
    const Color flame = f.Mean(fire.x, fire.y, 2);
    EXPECT_GT(flame.r, 0.3f);
    EXPECT_GT(flame.g, 0.3f);
    EXPECT_LT(flame.b, 0.1f);
    EXPECT_LT(f.Mean(100, 100).r, 0.01f) << "nothing elsewhere";
}

TEST(SceneDrawing, CamerasDrawInDepthOrderIntoTheirViewports) {
    WindowWorld w;
    ASSERT_TRUE(w.host);
    CarScene scene(w.world);
    auto inset = w.world.Create("Mirror view")->AddComponent<Camera>();
    inset->depth = 1;
    // In fractions of the screen: 960 to 1280 across and 540 to 720 up, the upper right corner,
    // where the point (1200, 660) lies.
    inset->rect = {0.75f, 0.75f, 0.25f, 0.25f};
    inset->clearFlags = CameraClearFlags::SolidColor;
    inset->backgroundColor = Color::green();
    inset->transform().SetPosition({0, 10, 0});  // looking away from everything
    // Created last, so drawing in creation order would end with its blue clear over the whole
    // screen, the inset included.
    auto under = w.world.Create("Under")->AddComponent<Camera>();
    under->depth = -1;  // drawn first, then covered by the main camera
    under->clearFlags = CameraClearFlags::SolidColor;
    under->backgroundColor = Color::blue();
    const Frame f = w.Show();
    const Color corner = f.Mean(1200, 660);
    EXPECT_GT(corner.g, 0.9f);
    EXPECT_LT(corner.r + corner.b, 0.1f);
    EXPECT_TRUE(Reddish(f.Mean(640, 360))) << "the main view everywhere else";
    EXPECT_FALSE(Bluish(f.Mean(40, 40)));
}

TEST(Screenshot, WritesTheFrameLastShownToAPngFile) {
    WindowWorld w;
    ASSERT_TRUE(w.host);
    std::string error;
    const std::string folder = testing::TempDir() + "crumple-shots";
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/garage.png";
    // A screenshot saves a frame that was already drawn; before the first Show there is none, and
    // the call fails.
    EXPECT_FALSE(w.host->Screenshot(path, error)) << "nothing drawn yet";
    CarScene scene(w.world);
    const Frame f = w.Show();
    // Taken while the host lives but called again after its end below, so the function must notice
    // that the host is gone and report it.
    const ScreenshotFunction shoot = w.host->screenshotFunction();
    ASSERT_TRUE(shoot(path, error)) << error;

    int width = 0, height = 0, channels = 0;
    // Asking for 4 channels gives RGBA bytes whatever the file holds, so they line up with f.rgba
    // one to one. The buffer belongs to stb_image and must go back through stbi_image_free.
    stbi_uc* png = stbi_load(path.c_str(), &width, &height, &channels, 4);
    ASSERT_TRUE(png);
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);
    EXPECT_TRUE(std::equal(f.rgba.begin(), f.rgba.end(), png)) << "the same pixels";
    stbi_image_free(png);

    // These subfolders were not created, so the file cannot be written and error must say why.
    EXPECT_FALSE(shoot(folder + "/no/such/folder/x.png", error));
    EXPECT_FALSE(error.empty());
    w.host.reset();
    EXPECT_FALSE(shoot(path, error)) << "the window is gone";
    EXPECT_EQ(error, "the window is closed");
}

// A camera 6 m back from the origin, looking at it against black: what a lamp lights shows.
Ref<Camera> DarkCamera(WindowWorld& w) {
    auto cam = w.world.Create("Camera")->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color::black();
    cam->transform().SetPosition({0, 0, -6});
    return cam;
}

TEST(SceneDrawing, APointLightLightsOnlyTheLayersOfItsCullingMask) {
    WindowWorld w;
    ASSERT_TRUE(w.host);
    auto cam = DarkCamera(w);
    auto grey = Paint("Grey", {0.5f, 0.5f, 0.5f, 1});
    auto wall = BoxMesh({2, 2, 0.1f});
    auto lit = Shape(w.world, "Lit", wall, grey, {-1.2f, 0, 0});
    auto unlit = Shape(w.world, "Stage", wall, grey, {1.2f, 0, 0});
    // Layer 9 answers to bit 9 of a light's cullingMask; the mask set below clears that bit and
    // keeps the others.
    unlit->layer = 9;
    auto lamp = w.world.Create("Lamp");
    // Halfway between the walls, so both get the same light: each centre is sqrt(1.2^2 + 1.5^2) =
    // 1.92 away, well inside the range of 6.
    lamp->transform().SetPosition({0, 0, -1.5f});
    auto light = lamp->AddComponent<Light>();
    light->range = 6;
    light->intensity = 2;
    const auto brightness = [&](const Frame& f, const Ref<SceneObject>& o) {
        const Vector3 p = cam->WorldToScreenPoint(o->transform().position());
        const Color c = f.Mean(p.x, p.y, 4);
        return c.r + c.g + c.b;
    };
    const Frame both = w.Show();
    EXPECT_NEAR(brightness(both, lit), brightness(both, unlit), 0.05f);  // one light for both
    light->cullingMask = ~(1u << 9);
    const Frame masked = w.Show();
    EXPECT_NEAR(brightness(masked, lit), brightness(both, lit), 0.05f);
    EXPECT_LT(brightness(masked, unlit), brightness(both, unlit) - 0.2f);
}

TEST(SceneDrawing, LightsPastThePerPixelOnesLightASurfaceAtItsVertices) {
    WindowWorld w;
    ASSERT_TRUE(w.host);
    auto cam = DarkCamera(w);
    auto ball = Shape(w.world, "Ball", BodyMesh({1.5f, 1.5f, 1.5f}, 48, 64),
                      Paint("Grey", {0.5f, 0.5f, 0.5f, 1}), {0, 0, 0});
    const auto lamp = [&](const std::string& name, Vector3 at, Color colour) {
        auto o = w.world.Create(name);
        o->transform().SetPosition(at);
        auto light = o->AddComponent<Light>();
        light->range = 5;
        light->intensity = 2;
        light->color = colour;
        return light;
    };
    // Taken before the lamps exist, as the base that each lamp's gain is measured against.
    const Frame dark = w.Show();
    lamp("Red", {-1.2f, 0, -2.5f}, {1, 0, 0, 1});
    lamp("Blue", {1.2f, 0, -2.5f}, {0, 0, 1, 1});
    // Points on the camera's side of the ball: sqrt(0.8^2 + 1.2^2) = 1.44, just within its radius
    // of 1.5.
    const Vector3 left = cam->WorldToScreenPoint({-0.8f, 0, -1.2f});
    const Vector3 right = cam->WorldToScreenPoint({0.8f, 0, -1.2f});
    // Per pixel, one per pixel and one at the vertices, both at the vertices: each lamp
    // tints its side of the ball whichever way it is drawn.
    for (int pixelLights : {2, 1, 0}) {
        SCOPED_TRACE(std::to_string(pixelLights) + " per pixel");
        RenderSettings::SetPixelLightCount(pixelLights);
        const Frame f = w.Show();
        const Color l = f.Mean(left.x, left.y, 3), r = f.Mean(right.x, right.y, 3);
        const Color l0 = dark.Mean(left.x, left.y, 3), r0 = dark.Mean(right.x, right.y, 3);
        // The first two checks ask that each lamp adds its light, the next two that its colour
        // outweighs the other lamp's on its own side.
        EXPECT_GT(l.r, l0.r + 0.2f);
        EXPECT_GT(r.b, r0.b + 0.2f);
        EXPECT_GT(l.r, l.b + 0.15f);
        EXPECT_GT(r.b, r.r + 0.15f);
    }
    // The quality level sets how many light per pixel.
    QualitySettings::SetQualityLevel(0);
    EXPECT_EQ(RenderSettings::pixelLightCount(), 0);
    // Replaces the count in force, taking it from 0 to 8.
    QualitySettings::SetQualityLevel(5);
    EXPECT_EQ(RenderSettings::pixelLightCount(), 8);
}

TEST(SceneDrawing, APointLightFallsOffToNothingAtItsRange) {
    WindowWorld w;
    ASSERT_TRUE(w.host);
    auto cam = DarkCamera(w);
    Shape(w.world, "Wall", BoxMesh({14, 6, 0.1f}), Paint("Grey", {0.6f, 0.6f, 0.6f, 1}), {0, 0, 0});
    const Vector3 lampAt{-3, 0, -0.6f};
    const float range = 4;
    const Frame dark = w.Show();
    auto lamp = w.world.Create("Lamp");
    lamp->transform().SetPosition(lampAt);
    auto light = lamp->AddComponent<Light>();
    light->range = range;
    light->intensity = 3;
    // Per pixel, and at the vertices (the wall's corners lie beyond the range).
    for (int pixelLights : {1, 0}) {
        SCOPED_TRACE(std::to_string(pixelLights) + " per pixel");
        RenderSettings::SetPixelLightCount(pixelLights);
        const Frame lit = w.Show();
        for (float x : {1.0f, 1.5f, 3.0f}) {  // at the range and past it, on the wall
            const Vector3 s = cam->WorldToScreenPoint(
                {lampAt.x + std::sqrt(range * range - 0.36f) + x - 1, 0, -0.05f});
            const int px = int(s.x), py = lit.height - 1 - int(s.y);
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(lit.rgba[(size_t(py) * lit.width + px) * 4 + c],
                          dark.rgba[(size_t(py) * dark.width + px) * 4 + c])
                    << "at x " << x;
        }
    }
    RenderSettings::SetPixelLightCount(1);
    const Vector3 near = cam->WorldToScreenPoint({lampAt.x, 0, -0.05f});
    EXPECT_GT(w.Show().Mean(near.x, near.y, 2).r, dark.Mean(near.x, near.y, 2).r + 0.3f);
}

// Glass and lacquered paint mirror a small share of what faces them, the sun and the lamps as
// much as the sky: a window turned to the sun glints without turning into a white blob, and a
// red lamp mirrored in blue paint tints it, without painting a magenta streak on it.
TEST(SceneDrawing, TheSunAndTheLampsAreMirroredByTheShareOfTheSkyASurfaceMirrors) {
    struct Case {
        const char* name;
        Color colour;
        float gloss, clearCoat;
        const char* shader;
        bool lamp;  // a red lamp is mirrored, else the sun
    };
    const Case cases[] = {
        {"window in the sun", Color::clear(), 0.9f, 0, "Transparent", false},
        {"paint under a red lamp", {0.1f, 0.2f, 0.75f, 1}, 0, 0.35f, "Standard", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowWorld w;
        ASSERT_TRUE(w.host);
        auto cam = DarkCamera(w);
        auto material = Paint(c.name, c.colour, c.gloss);
        material->shader = c.shader;
        material->SetFloat("_ClearCoat", c.clearCoat);
        // Turned away from the camera a little, as a car's side window or boot lid is.
        auto pane = Shape(w.world, "Pane", BoxMesh({3, 3, 0.02f}), material, {0, 0, 0});
        pane->transform().SetRotation(AngleAxis(50, {0, 1, 0}));
        const Vector3 facing = pane->transform().rotation() * Vector3{0, 0, -1};
        const Vector3 toEye = Normalized(cam->transform().position());
        // What the middle of the pane shows the camera.
        const Vector3 mirrored = glm::reflect(-toEye, facing);
        auto sun = w.world.Create("Sun")->AddComponent<Light>();
        sun->type = LightType::Directional;
        sun->intensity = c.lamp ? 0.0f : 0.55f;
        sun->transform().SetRotation(LookRotation(c.lamp ? Vector3{0, -1, 0} : -mirrored));
        if (c.lamp) {
            auto lamp = w.world.Create("Lamp");
            lamp->transform().SetPosition(mirrored * 1.5f);
            auto light = lamp->AddComponent<Light>();
            light->color = Color::red();
            light->intensity = 2;
            light->range = 5;
        }
        const Frame f = w.Show();
        w.Keep(std::string("mirrored ") + c.name);
        const Color middle = f.Mean(640, 360, 3);
        if (c.lamp) {
            EXPECT_GT(middle.r, 0.03f) << "the lamp shows in the paint";
            EXPECT_LT(middle.r, middle.b) << middle.r << " " << middle.g << " " << middle.b;
        } else {
            EXPECT_GT(middle.r + middle.g + middle.b, 0.3f) << "the sun glints in the glass";
            // A glint, not a white disc over the pane round it.
            const Color round = f.Mean(640, 360, 40);
            EXPECT_LT(round.r + round.g + round.b, 2.0f)
                << round.r << " " << round.g << " " << round.b;
        }
    }
}

TEST(SceneDrawing, ABodyWithAContactShadowDarkensTheFloorUnderItAtEveryQualityLevel) {
    WindowWorld w;
    ASSERT_TRUE(w.host);
    CarScene scene(w.world);
    auto sun = w.world.Create("Sun");
    sun->AddComponent<Light>()->type = LightType::Directional;
    sun->transform().SetEulerAngles({90, 0, 0});  // straight down
    const Vector3 under = scene.camera->WorldToScreenPoint({0.5f, 0, -1.5f});
    const Vector3 beside = scene.camera->WorldToScreenPoint({2.5f, 0, -1.5f});
    const auto brightness = [](const Frame& f, const Vector3& p) {
        const Color c = f.Mean(p.x, p.y, 2);
        return c.r + c.g + c.b;
    };
    for (bool contact : {false, true}) {
        scene.body->GetComponent<MeshRenderer>()->contactShadow = contact;
        for (int level = 0; level < QualitySettings::kLevelCount; ++level) {
            SCOPED_TRACE("quality " + std::to_string(level) + (contact ? ", contact" : ""));
            QualitySettings::SetQualityLevel(level);
            const Frame f = w.Show();
            const float shade = brightness(f, under) / brightness(f, beside);
            if (contact) {
                EXPECT_LT(shade, 0.8f);
            } else if (level < 3) {  // no shadow map: nothing shades the floor
                EXPECT_GT(shade, 0.95f);
            }
        }
    }
    w.Keep("contact-shadow");
}
