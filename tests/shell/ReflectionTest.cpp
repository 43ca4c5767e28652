#include "shell/Reflection.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/graphics/GraphicsService.h"
#include "platform/graphics/MeshFilter.h"
#include "platform/graphics/RenderSettings.h"
#include "platform/graphics/Renderer.h"
#include "platform/testing/TestWorld.h"

using namespace engine;

namespace {

// A flat square of `size` metres on y = 0, facing up.
std::shared_ptr<Mesh> Square(float size) {
    auto mesh = std::make_shared<Mesh>();
    const float h = size / 2;
    mesh->SetVertices({{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}});
    mesh->SetTriangles({0, 2, 1, 0, 3, 2});
    return mesh;
}

// What one camera pass drew, and the settings it drew with.
struct Draw {
    Camera* camera;
    Matrix4x4 view, projection;
    bool inverted;
    int pixelLights;
    uint32_t mask;
    std::shared_ptr<RenderTexture> target;
};

// A camera looking down at a mirror floor whose surface lies at y = 0.5, with a reflecting
// material and a plain second one; every pass of a camera is recorded.
struct MirrorScene {
    TestWorld world;
    Ref<Camera> viewer;
    Ref<SceneObject> floor;
    Ref<Reflection> reflection;
    std::shared_ptr<Material> polished = std::make_shared<Material>("Polished");
    std::shared_ptr<Material> plain = std::make_shared<Material>("Plain");
    std::vector<Draw> draws;

    MirrorScene() {
        viewer = View("View", {0, 3, -6});
        polished->SetTexture("_ReflectionTex", nullptr);  // declared, as its shader does
        floor = Surface("Floor", {0, 0.5f, 0});
        reflection = floor->GetComponent<Reflection>();
        world.engine().Service<GraphicsService>().drawCamera = [this](Camera& c, const auto&) {
            draws.push_back({&c, c.worldToCameraMatrix(), c.projectionMatrix(),
                             RenderSettings::invertCulling(), RenderSettings::pixelLightCount(),
                             c.cullingMask, c.targetTexture});
        };
    }
    Ref<Camera> View(std::string name, Vector3 at) {
        auto o = world.Create(std::move(name));
        o->transform().SetPosition(at);
        o->transform().LookAt(Vector3{0, 0.5f, 2});
        return o->AddComponent<Camera>();
    }
    Ref<SceneObject> Surface(std::string name, Vector3 at) {
        auto o = world.Create(std::move(name));
        o->transform().SetPosition(at);
        o->AddComponent<MeshFilter>()->sharedMesh = Square(20);
        o->AddComponent<MeshRenderer>()->sharedMaterials = {polished, plain};
        o->AddComponent<Reflection>();
        return o;
    }
    // The passes of mirror cameras (the ones drawing mirrored).
    std::vector<Draw> Mirrored() const {
        std::vector<Draw> out;
        for (const Draw& d : draws)
            if (d.inverted) out.push_back(d);
        return out;
    }
};

Vector3 Ndc(const Matrix4x4& projection, const Matrix4x4& view, const Vector3& p) {
    const Vector4 clip = projection * view * Vector4{p, 1};
    return Vector3{clip} / clip.w;
}

TEST(Reflection, TheMirrorCameraSeesTheSceneMirroredInThePlaneAndClipsWhatLiesBelowIt) {
    MirrorScene s;
    s.viewer->Render();
    ASSERT_EQ(s.draws.size(), 2u);
    const Draw& mirror = s.draws[0];
    const Draw& view = s.draws[1];
    ASSERT_EQ(view.camera, s.viewer.get());
    ASSERT_EQ(mirror.camera, s.reflection->MirrorOf(*s.viewer).get());

    // The mirror plane is the surface raised by the clip offset.
    const float plane = 0.5f + s.reflection->m_ClipPlaneOffset;
    const Transform& t = mirror.camera->transform();
    EXPECT_NEAR(glm::distance(t.position(), Vector3{0, 2 * plane - 3, -6}), 0, 1e-4f);
    const Vector3 f = s.viewer->transform().forward(), u = s.viewer->transform().up();
    EXPECT_NEAR(glm::distance(t.forward(), Vector3{f.x, -f.y, f.z}), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(t.up(), Vector3{u.x, -u.y, u.z}), 0, 1e-4f);

    // What the mirror shows at a place on the screen is what lies above the plane whose
    // mirror image the viewer sees there.
    for (const Vector3 above : {Vector3{0, 1.5f, 2}, {1.5f, 2.5f, 4}, {-2, 0.8f, 0}}) {
        const Vector3 image{above.x, 2 * plane - above.y, above.z};
        const Vector3 shown = Ndc(mirror.projection, mirror.view, above);
        const Vector3 seen = Ndc(view.projection, view.view, image);
        EXPECT_NEAR(shown.x, seen.x, 1e-3f);
        EXPECT_NEAR(shown.y, seen.y, 1e-3f);
    }

    // The near plane is the mirror plane: on it depth -1, above it inside, below it clipped.
    struct Case {
        const char* what;
        Vector3 point;
        float lowest, highest;  // of the normalised depth
    };
    const Case cases[] = {
        {"on the plane", {0.5f, plane, 2}, -1.001f, -0.999f},
        {"on the plane, aside", {-3, plane, 6}, -1.001f, -0.999f},
        {"above it", {0, 1.5f, 2}, -1, 1},
        {"high above it", {1, 3, 5}, -1, 1},
        {"just below it", {0, plane - 0.05f, 2}, -1e9f, -1.0001f},
        {"well below it", {0, -1, 3}, -1e9f, -1.0001f},
    };
    for (const Case& c : cases) {
        const Vector4 clip = mirror.projection * mirror.view * Vector4{c.point, 1};
        ASSERT_GT(clip.w, 0) << c.what;
        const float z = clip.z / clip.w;
        EXPECT_GE(z, c.lowest) << c.what;
        EXPECT_LE(z, c.highest) << c.what;
    }
}

TEST(Reflection, RendersMirroredWithoutPixelLightsOrWaterIntoATextureTheMaterialsTake) {
    MirrorScene s;
    RenderSettings::SetPixelLightCount(3);
    s.viewer->Render();
    ASSERT_EQ(s.draws.size(), 2u);
    const Draw& mirror = s.draws[0];
    EXPECT_TRUE(mirror.inverted);
    EXPECT_EQ(mirror.pixelLights, 0);
    EXPECT_EQ(mirror.mask, ~(1u << Reflection::kWaterLayer));
    ASSERT_TRUE(mirror.target);
    EXPECT_EQ(mirror.target->width(), 512);  // Medium
    EXPECT_EQ(mirror.target->height(), 512);
    EXPECT_EQ(mirror.target->depth(), 16);

    // The viewer then draws as before, and the floor shows the reflection.
    EXPECT_FALSE(s.draws[1].inverted);
    EXPECT_EQ(s.draws[1].pixelLights, 3);
    EXPECT_FALSE(RenderSettings::invertCulling());
    EXPECT_EQ(RenderSettings::pixelLightCount(), 3);
    EXPECT_FALSE(Reflection::s_InsideRendering);
    EXPECT_EQ(s.polished->GetTexture("_ReflectionTex"), mirror.target);
    EXPECT_FALSE(s.plain->HasProperty("_ReflectionTex")) << "a material without it is left alone";

    // Keeping the pixel lights renders the reflection with them.
    s.draws.clear();
    s.reflection->m_DisablePixelLights = false;
    s.viewer->Render();
    EXPECT_EQ(s.draws.at(0).pixelLights, 3);
}

TEST(Reflection, KeepsOneMirrorCameraPerViewingCameraAndOneTextureAcrossFrames) {
    MirrorScene s;
    Ref<Camera> second = s.View("Second View", {4, 2, -5});
    std::set<Camera*> mirrors;
    std::set<RenderTexture*> textures;
    for (int frame = 0; frame < 3; ++frame) {
        Camera::RenderAll();
        s.world.Frame();
    }
    for (const Draw& d : s.Mirrored()) {
        mirrors.insert(d.camera);
        textures.insert(d.target.get());
    }
    EXPECT_EQ(s.Mirrored().size(), 6u);  // each camera's reflection, every frame
    EXPECT_EQ(mirrors.size(), 2u);
    EXPECT_EQ(textures.size(), 1u);
    EXPECT_NE(s.reflection->MirrorOf(*s.viewer), s.reflection->MirrorOf(*second));
    EXPECT_TRUE(mirrors.count(s.reflection->MirrorOf(*second).get()));
    // The mirror cameras render only when asked: never by themselves among the cameras.
    EXPECT_EQ(Camera::allCameras().size(), 2u);

    // A viewing camera that goes takes its mirror camera with it.
    Ref<Camera> gone = s.reflection->MirrorOf(*second);
    Destroy(Ref<SceneObject>(second->sceneObject()));
    s.world.Frame();
    s.viewer->Render();
    s.world.Frame();
    EXPECT_FALSE(gone);
    EXPECT_TRUE(s.reflection->MirrorOf(*s.viewer));
}

TEST(Reflection, AQualityChangeReplacesTheTextureOnTheNextRender) {
    struct Case {
        ReflectionQuality from, to;
        int before, after;
        bool replaced;
    };
    const Case cases[] = {
        {ReflectionQuality::Low, ReflectionQuality::High, 256, 1024, true},
        {ReflectionQuality::High, ReflectionQuality::Medium, 1024, 512, true},
        {ReflectionQuality::Medium, ReflectionQuality::Medium, 512, 512, false},
        // A quality outside the three keeps the size the surface was given.
        {ReflectionQuality::Low, ReflectionQuality(3), 256, 256, false},
    };
    for (const Case& c : cases) {
        MirrorScene s;
        s.reflection->reflectionQuality = c.from;
        s.viewer->Render();
        const auto first = s.polished->GetTexture("_ReflectionTex");
        ASSERT_TRUE(first);
        EXPECT_EQ(first->width(), c.before);
        s.reflection->reflectionQuality = c.to;
        s.viewer->Render();
        const auto second = s.polished->GetTexture("_ReflectionTex");
        EXPECT_EQ(second->width(), c.after);
        EXPECT_EQ(second != first, c.replaced);
        EXPECT_EQ(s.Mirrored().back().target, second) << "rendered into the new one";
        EXPECT_EQ(s.Mirrored().front().camera, s.Mirrored().back().camera);
    }
}

TEST(Reflection, ASurfaceSeenInAReflectionDoesNotReflectInsideIt) {
    MirrorScene s;
    auto pool = s.Surface("Pool", {3, 0.8f, 4});
    s.viewer->Render();
    // Each surface's reflection once, for the viewer; none inside the other's.
    ASSERT_EQ(s.draws.size(), 3u);
    EXPECT_EQ(s.Mirrored().size(), 2u);
    EXPECT_EQ(s.draws.back().camera, s.viewer.get());
    EXPECT_FALSE(Reflection::s_InsideRendering);
}

TEST(Reflection, RendersNothingForASurfaceItCannotShowOn) {
    const std::vector<std::pair<const char*, std::function<void(MirrorScene&)>>> cases = {
        {"renderer off",
         [](MirrorScene& s) { s.floor->GetComponent<Renderer>()->SetEnabled(false); }},
        {"no material",
         [](MirrorScene& s) { s.floor->GetComponent<Renderer>()->sharedMaterials.clear(); }},
        {"component off", [](MirrorScene& s) { s.reflection->SetEnabled(false); }},
    };
    for (const auto& [what, change] : cases) {
        MirrorScene s;
        change(s);
        Camera::RenderAll();
        EXPECT_TRUE(s.Mirrored().empty()) << what;
        EXPECT_FALSE(s.polished->GetTexture("_ReflectionTex")) << what;
    }
}

TEST(Reflection, SwitchedOffItLetsGoOfItsTextureAndMirrorCameras) {
    MirrorScene s;
    s.viewer->Render();
    Ref<Camera> mirror = s.reflection->MirrorOf(*s.viewer);
    const auto texture = s.polished->GetTexture("_ReflectionTex");
    ASSERT_TRUE(mirror);

    s.reflection->SetEnabled(false);
    s.world.Frame();
    EXPECT_FALSE(mirror);
    EXPECT_FALSE(s.polished->GetTexture("_ReflectionTex")) << "the floor shows no stale image";
    EXPECT_TRUE(s.polished->HasProperty("_ReflectionTex"));

    s.reflection->SetEnabled(true);
    s.draws.clear();
    s.viewer->Render();
    ASSERT_EQ(s.Mirrored().size(), 1u);
    EXPECT_TRUE(s.reflection->MirrorOf(*s.viewer));
    EXPECT_NE(s.polished->GetTexture("_ReflectionTex"), texture) << "made afresh";
}

TEST(Reflection, ACopyMakesItsOwnTextureAndMirrorCameras) {
    MirrorScene s;
    s.viewer->Render();
    auto copy = Instantiate(s.floor);
    copy->transform().SetPosition({0, 0.2f, 30});
    auto other = std::make_shared<Material>("Other");
    other->SetTexture("_ReflectionTex", nullptr);
    copy->GetComponent<Renderer>()->sharedMaterials = {other};
    s.draws.clear();
    s.viewer->Render();
    auto theCopy = copy->GetComponent<Reflection>();
    ASSERT_TRUE(theCopy->MirrorOf(*s.viewer));
    EXPECT_NE(theCopy->MirrorOf(*s.viewer), s.reflection->MirrorOf(*s.viewer));
    EXPECT_NE(other->GetTexture("_ReflectionTex"), s.polished->GetTexture("_ReflectionTex"));
}

}  // namespace
