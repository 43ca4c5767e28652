#include "shell/Reflection.h"
#include "tests/platform/window/WindowTestSupport.h"

using namespace window_test;

TEST(SceneDrawing, TheBodysPaintFillsTheMiddleOfTheScreenAndRepaintingChangesOnlyIt) {
    WindowWorld w;
    ASSERT_TRUE(w.host);
    CarScene scene(w.world);
    const Frame red = w.Show();
    w.Keep("car-red");
    ASSERT_EQ(red.width, 1280);
    const Color middle = red.Mean(640, 360);
    EXPECT_TRUE(Reddish(middle)) << middle.r << " " << middle.g << " " << middle.b;

    scene.paint->SetColor({0.1f, 0.2f, 0.9f, 1});
    const Frame blue = w.Show();
    const Color repainted = blue.Mean(640, 360);
    EXPECT_TRUE(Bluish(repainted)) << repainted.r << " " << repainted.g << " " << repainted.b;
    // The sky in a top corner and the floor at the bottom are as they were.
    for (auto [x, y] : {std::pair{40.0f, 680.0f}, {640.0f, 30.0f}}) {
        const Color a = red.Mean(x, y), b = blue.Mean(x, y);
        EXPECT_NEAR(a.r, b.r, 0.02f) << x << "," << y;
        EXPECT_NEAR(a.g, b.g, 0.02f) << x << "," << y;
        EXPECT_NEAR(a.b, b.b, 0.02f) << x << "," << y;
    }
}

TEST(SceneDrawing, EachSubMeshTakesItsMaterialFromTheRenderersList) {
    WindowWorld w;
    ASSERT_TRUE(w.host);
    CarScene scene(w.world);
    // The body's lower half one sub-mesh, its upper half another: two-tone paint.
    auto mesh = scene.body->GetComponent<MeshFilter>()->mesh();
    std::vector<int> upper, lower;
    const auto& tris = mesh->triangles();
    for (size_t i = 0; i < tris.size(); i += 3) {
        // A whole triangle goes by the height of its first corner, so the paints meet along
        // triangle edges. Heights are the mesh's own: with the body's centre 0.7 up, 0.2 is y =
        // 0.9 in the world.
        const bool up = mesh->vertices()[size_t(tris[i])].y > 0.2f;
        (up ? upper : lower)
            .insert((up ? upper : lower).end(), {tris[i], tris[i + 1], tris[i + 2]});
    }
    // Taken before the upper indices are appended, as it is both the lower part's count and the
    // upper part's start: 6 lower and 9 upper indices give the ranges {0, 6} and {6, 9}.
    const int split = int(lower.size());
    lower.insert(lower.end(), upper.begin(), upper.end());
    mesh->SetIndices(lower, {{0, split}, {split, int(upper.size())}});
    auto roof = Paint("Roof", {0.95f, 0.95f, 0.95f, 1});
    auto renderer = scene.body->GetComponent<MeshRenderer>();
    renderer->sharedMaterials = {scene.paint, roof};
    const Vector3 top = scene.camera->WorldToScreenPoint({0, 1.25f, 0});
    // On the body's surface, below the cut: 0.53 - 0.7 = -0.17, and 0.96^2 + (0.17 / 0.6)^2 is
    // about 1.
    const Vector3 side = scene.camera->WorldToScreenPoint({0.96f, 0.53f, 0});
    const Frame f = w.Show();
    w.Keep("two-tone");
    const Color t = f.Mean(top.x, top.y, 2);
    EXPECT_GT(t.g, 0.6f) << "the white roof";
    const Color s = f.Mean(side.x, side.y, 2);
    EXPECT_TRUE(s.r > s.g * 3 && s.r > s.b * 3)
        << "the red lower body " << s.r << " " << s.g << " " << s.b;

    renderer->sharedMaterials = {scene.paint, nullptr};  // a slot left empty draws magenta
    const Color missing = w.Show().Mean(top.x, top.y, 2);
    EXPECT_GT(missing.r, 0.5f);
    EXPECT_GT(missing.b, 0.5f);
    EXPECT_LT(missing.g, 0.3f);
}

TEST(SceneDrawing, QuadsAreDrawnAsTrianglesFromTheirSubMeshsBaseVertex) {
    WindowWorld w;
    ASSERT_TRUE(w.host);
    auto cam = w.world.Create("Camera")->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color::black();
    // Two squares facing the camera; the sub-mesh draws the second one, a quad from vertex 4.
    auto mesh = std::make_shared<Mesh>();
    std::vector<Vector3> v;
    for (float x : {-3.0f, 0.0f})
        for (auto [a, b] : {std::pair{-1, -1}, {-1, 1}, {1, 1}, {1, -1}})
            v.push_back({x + float(a), float(b), 5});
    mesh->SetVertices(v);
    // The base vertex, the last value, is added to each index, so 0 to 3 mean vertices 4 to 7, the
    // square around x = 0. Ignoring it would draw the one around x = -3.
    mesh->SetIndices({0, 1, 2, 3}, {SubMeshDescriptor{0, 4, MeshTopology::Quads, 4}});
    Shape(w.world, "Sign", mesh, Paint("Red", Color::red()), {0, 0, 0});
    const Frame f = w.Show();
    EXPECT_TRUE(Reddish(f.Mean(640, 360))) << "the quad from vertex 4, at the middle";
    const Vector3 left = cam->WorldToScreenPoint({-3, 0, 5});
    EXPECT_LT(f.Mean(left.x, left.y).r, 0.05f) << "the first square is not part of it";
}

TEST(SceneDrawing, ObjectsSharingAMeshAndAMaterialEachShowWhereTheyAre) {
    WindowWorld w;
    ASSERT_TRUE(w.host);
    auto cam = w.world.Create("Camera")->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color::black();
    auto crate = BoxMesh({1, 1, 1});
    auto wood = Paint("Crate", {0.9f, 0.1f, 0.1f, 1});
    std::vector<Ref<SceneObject>> crates;
    for (int i = 0; i < 5; ++i)  // drawn as instances of one draw
        crates.push_back(Shape(w.world, "Crate", crate, wood, {float(i) * 2 - 4, 0, 10}));
    // Now it reaches from -1.5 to 1.5, while an unscaled crate ends at 0.5: the point at y = 1.2
    // below is red only if this instance has its own transform.
    crates[4]->transform().SetLocalScale({1, 3, 1});
    const Frame before = w.Show();
    for (int i = 0; i < 5; ++i) {
        const Vector3 at = cam->WorldToScreenPoint({float(i) * 2 - 4, 0, 10});
        EXPECT_TRUE(Reddish(before.Mean(at.x, at.y, 2))) << "crate " << i;
    }
    const Vector3 tall = cam->WorldToScreenPoint({4, 1.2f, 10});
    EXPECT_TRUE(Reddish(before.Mean(tall.x, tall.y, 2))) << "the last one, three times as tall";
    // The crates are 1 wide and 2 apart: the first covers -4.5 to -3.5, the second -2.5 to -1.5,
    // so x = -3 is free.
    const Vector3 gap = cam->WorldToScreenPoint({-3, 0, 10});
    EXPECT_LT(before.Mean(gap.x, gap.y, 2).r, 0.05f) << "between two";

    crates[0]->transform().SetPosition({-3, 0, 10});  // into the gap
    const Frame after = w.Show();
    EXPECT_TRUE(Reddish(after.Mean(gap.x, gap.y, 2)));
}

namespace {

// Pushes each vertex within `radius` of `at` towards the body's centre: a dent.
void Dent(Mesh& mesh, const Vector3& at, float radius, float depth) {
    std::vector<Vector3> v = mesh.vertices();
    for (Vector3& p : v) {
        const float d = glm::length(p - at);
        // The push fades evenly from depth at the centre to nothing at radius: with 0.9 and 0.5, a
        // vertex 0.45 away moves by 0.25. It points to the mesh's origin, which must therefore be
        // the body's middle.
        if (d < radius) p -= Normalized(p) * (depth * (1 - d / radius));
    }
    mesh.SetVertices(std::move(v));
    // Normals and bounds are worked out from the positions, so they come after SetVertices; with
    // the old normals the dent would be lit like the smooth surface.
    mesh.RecalculateNormals();
    mesh.RecalculateBounds();
}

}  // namespace

TEST(SceneDrawing, ADentShowsAndSendsOnlyPositionsAndNormalsToTheGpuAgain) {
    WindowWorld w;
    ASSERT_TRUE(w.host);
    CarScene scene(w.world);
    auto mesh = scene.body->GetComponent<MeshFilter>()->mesh();  // the body's own mesh
    const Frame smooth = w.Show();
    // Drops the counts of the first frame, in which the mesh was sent whole, so the next take
    // covers one unchanged frame.
    w.host->TakeMeshUploads();
    w.Show();
    const auto idle = w.host->TakeMeshUploads();
    EXPECT_EQ(idle.positions + idle.normals + idle.uvs + idle.indices, 0u) << "nothing changed";

    Dent(*mesh, {0.6f, 0.2f, -1.2f}, 0.9f, 0.5f);  // the side facing the camera
    const Frame dented = w.Show();
    w.Keep("car-dented");
    const auto sent = w.host->TakeMeshUploads();
    // Bytes for one Vector3 per vertex: an attribute is sent once and in full, although the dent
    // moves just some of the vertices.
    const uint64_t attribute = uint64_t(mesh->vertexCount()) * sizeof(Vector3);
    EXPECT_EQ(sent.positions, attribute);
    EXPECT_EQ(sent.normals, attribute);
    EXPECT_EQ(sent.uvs, 0u);
    EXPECT_EQ(sent.indices, 0u);
    EXPECT_GT(dented.Differences(smooth), 2000) << "the dent is seen";
}

TEST(SceneDrawing, AReflectiveFloorShowsTheCarMirrored) {
    WindowWorld w;
    ASSERT_TRUE(w.host);
    CarScene scene(w.world);
    scene.cameraObject->transform().SetPosition({0, 1.4f, -7});
    scene.cameraObject->transform().LookAt(Vector3{0, 0.3f, 0});
    scene.floorPaint->SetFloat("_Reflectivity", 0.6f);
    // The mirror's plane runs through the floor's origin: put that on its top face.
    scene.floor->transform().SetPosition({0, 0, 0});
    scene.floor->GetComponent<MeshFilter>()->sharedMesh = BoxMesh({40, 0.001f, 40});
    // Where the mirror image of the body's centre lies on the screen.
    const Vector3 below = scene.camera->WorldToScreenPoint({0, -0.7f, 0});

    const Frame plain = w.Show();
    scene.floorPaint->SetTexture("_ReflectionTex", nullptr);  // the floor takes a reflection
    auto reflection = scene.floor->AddComponent<Reflection>();
    const Frame mirrored = w.Show();
    w.Keep("car-mirrored");
    const Color before = plain.Mean(below.x, below.y, 4),
                after = mirrored.Mean(below.x, below.y, 4);
    // The floor's grey there, then the dark red of the body's underside mixed into it.
    EXPECT_LT(before.r, before.g * 1.1f) << before.r << " " << before.g << " " << before.b;
    EXPECT_GT(after.r, after.g * 1.3f) << after.r << " " << after.g << " " << after.b;
    EXPECT_TRUE(scene.floorPaint->GetTexture("_ReflectionTex"));

    // Switched off, the floor is plain again, not frozen on its last reflection.
    reflection->SetEnabled(false);
    const Color off = w.Show().Mean(below.x, below.y, 4);
    EXPECT_LT(off.r, off.g * 1.1f) << off.r << " " << off.g << " " << off.b;
}
