/*
 * Checks that objects written into an asset bundle come back the same, and that glTF's axes turn
 * into the engine's. Most tests build a small car, write it to bytes, load those with AssetBundle
 * and compare templates, meshes and materials with the originals. The last one skips the writer
 * and loads a hand-made file, because an error made alike in writing and reading would cancel out
 * in a round trip. The fixture keeps a world running, as the objects live in it.
 */
#include "platform/net/AssetBundle.h"

#include <gtest/gtest.h>

#include "BundleTestSupport.h"
#include "platform/testing/TestWorld.h"

namespace {

using bundletest::Glb;
using engine::AssetBundle;
using engine::BundleError;
using engine::MeshFilter;
using engine::MeshRenderer;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

// Notes the reason for a failure but may still return null, so callers assert before they go on.
// ASSERT cannot be used here, since it only works in functions that return void.
std::shared_ptr<AssetBundle> Load(const std::vector<uint8_t>& bytes) {
    engine::BundleFailure failure;
    auto bundle = AssetBundle::LoadFromMemory(bytes, &failure);
    EXPECT_TRUE(bundle) << failure.reason;
    return bundle;
}

void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
    EXPECT_NEAR(glm::distance(a, b), 0, 1e-5f) << what;
}

// Local values show that the node itself was kept; the world position also shows that it hangs
// under the right parent.
void ExpectSamePlacement(const SceneObject& a, const SceneObject& b) {
    SCOPED_TRACE(a.name);
    ExpectNear(a.transform().localPosition(), b.transform().localPosition(), "position");
    EXPECT_NEAR(engine::Angle(a.transform().localRotation(), b.transform().localRotation()), 0,
                1e-2f);
    ExpectNear(a.transform().localScale(), b.transform().localScale(), "scale");
    ExpectNear(a.transform().position(), b.transform().position(), "world position");
}

void ExpectSameMesh(const engine::Mesh& a, const engine::Mesh& b) {
    SCOPED_TRACE(a.name);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.vertices(), b.vertices());  // negating x twice is exact
    EXPECT_EQ(a.uv(), b.uv());
    EXPECT_EQ(a.triangles(), b.triangles());
    EXPECT_EQ(a.subMeshes(), b.subMeshes());
    // The lengths are asserted first because the loop indexes both lists. A failure here leaves
    // only this helper, and the calling test goes on.
    ASSERT_EQ(a.normals().size(), b.normals().size());
    for (size_t i = 0; i < a.normals().size(); ++i)
        ExpectNear(a.normals()[i], b.normals()[i], "normal");
    ASSERT_EQ(a.tangents().size(), b.tangents().size());
    for (size_t i = 0; i < a.tangents().size(); ++i)
        EXPECT_NEAR(glm::distance(a.tangents()[i], b.tangents()[i]), 0, 1e-5f) << "tangent " << i;
    ExpectNear(a.bounds().center, b.bounds().center, "bounds");
}

class AssetBundleTest : public ::testing::Test {
protected:
    // Built anew for each test, so nothing loaded in one is left over in the next.
    engine::TestWorld world;
};

TEST_F(AssetBundleTest, ATemplateComesBackAsItWasWritten) {
    auto car = bundletest::MakeCar();
    auto bundle = Load(bundletest::WriteCar(car));
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->templateNames(), std::vector<std::string>{"Car.prefab"});

    Ref<SceneObject> root = bundle->LoadTemplate("Car.prefab");
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->isTemplate());
    EXPECT_EQ(root->name, "Car.prefab");
    ExpectSamePlacement(*car.root, *root);
    // Asserted so that the GetChild calls below stay within range.
    ASSERT_EQ(root->transform().childCount(), 3);
    // Children must come back in the order they had, as the loop pairs them with the originals by
    // position.
    const char* names[] = {"Body", "WheelLeft", "WheelRight"};
    for (int i = 0; i < 3; ++i) {
        const SceneObject& original = car.root->transform().GetChild(i).sceneObject();
        const SceneObject& copy = root->transform().GetChild(i).sceneObject();
        EXPECT_EQ(copy.name, names[i]);
        EXPECT_TRUE(copy.isTemplate());
        ExpectSamePlacement(original, copy);
        ExpectSameMesh(*original.GetComponent<MeshFilter>()->sharedMesh,
                       *copy.GetComponent<MeshFilter>()->sharedMesh);
        EXPECT_EQ(copy.GetComponent<MeshRenderer>()->sharedMaterials.size(), 2u);
    }

    // The light is switched off and sits one level deeper. It is reached through the transforms,
    // and its being inactive, its tag and its layer must survive the round trip.
    const SceneObject& light = root->transform().GetChild(0).GetChild(0).sceneObject();
    EXPECT_EQ(light.name, "Light");
    EXPECT_FALSE(light.activeSelf());
    EXPECT_EQ(light.tag, "Siren");
    EXPECT_EQ(light.layer, 3);
    // An object without a mesh comes back without a filter, not with an empty one.
    EXPECT_FALSE(light.GetComponent<MeshFilter>());
}

TEST_F(AssetBundleTest, MaterialsKeepTheirLookAndAreSharedByEveryRendererThatUsesThem) {
    auto car = bundletest::MakeCar();
    auto bundle = Load(bundletest::WriteCar(car));
    ASSERT_TRUE(bundle);
    auto root = bundle->LoadTemplate("Car.prefab");
    // Child 0 is the body and 1 and 2 are the wheels, the order fixed by the test before.
    auto body = root->transform().GetChild(0).sceneObject().GetComponent<MeshRenderer>();
    auto left = root->transform().GetChild(1).sceneObject().GetComponent<MeshRenderer>();
    auto right = root->transform().GetChild(2).sceneObject().GetComponent<MeshRenderer>();

    // The paint is "ColorAuto" whatever its own name, and it is the body's own material:
    // painting it paints the car.
    auto paint = bundle->LoadMaterial("ColorAuto");
    ASSERT_TRUE(paint);
    EXPECT_EQ(body->sharedMaterials[0], paint);
    EXPECT_EQ(paint->color(), car.paint->color());
    EXPECT_FLOAT_EQ(paint->GetFloat("_Glossiness"), 0.75f);
    EXPECT_FLOAT_EQ(paint->GetFloat("_Metallic"), 0.25f);
    // The paint's own name is gone after writing; only the fixed name finds it.
    EXPECT_FALSE(bundle->LoadMaterial("Body paint"));

    auto glass = bundle->LoadMaterial("Glass");
    ASSERT_TRUE(glass);
    EXPECT_EQ(body->sharedMaterials[1], glass);
    EXPECT_EQ(glass->color(), car.glass->color());
    ASSERT_TRUE(glass->mainTexture());
    // Width and height differ, so swapping them would show. The pixels must match exactly.
    EXPECT_EQ(glass->mainTexture()->width(), 4);
    EXPECT_EQ(glass->mainTexture()->height(), 3);
    EXPECT_EQ(glass->mainTexture()->pixels(), car.glass->mainTexture()->pixels());

    auto tyre = bundle->LoadMaterial("Tyre");
    ASSERT_TRUE(tyre);
    EXPECT_EQ(tyre->GetColor("_EmissionColor"), car.tyre->GetColor("_EmissionColor"));
    // Each wheel has two slots and all four hold the same material object, not four equal ones.
    for (auto& r : {left, right})
        EXPECT_EQ(r->sharedMaterials, (std::vector<std::shared_ptr<engine::Material>>{tyre, tyre}));
    // One wheel mesh, as in the original.
    EXPECT_EQ(left->GetComponent<MeshFilter>()->sharedMesh,
              right->GetComponent<MeshFilter>()->sharedMesh);
}

TEST_F(AssetBundleTest, TemplatesAreMadeOnceAndCopyLikeAnyTemplate) {
    auto first = bundletest::MakeCar("Hatch");
    auto second = bundletest::MakeCar("Van");
    engine::BundleWriter writer;
    writer.templates = {{"Hatch", first.root}, {"Van", second.root}};
    // The writer takes one paint, here the Hatch's, which is why the last check of this test looks
    // at a copy of the Hatch.
    writer.paint = first.paint;
    auto bundle = Load(writer.Write().value());
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->templateNames(), (std::vector<std::string>{"Hatch.prefab", "Van.prefab"}));
    // Lookup wants the full name with its ending, although the writer was given plain Van.
    EXPECT_TRUE(bundle->HasTemplate("Van.prefab"));
    EXPECT_FALSE(bundle->HasTemplate("Van"));
    EXPECT_FALSE(bundle->LoadTemplate("Bus.prefab"));

    auto hatch = bundle->LoadTemplate("Hatch.prefab");
    // A second load returns the very same object, so callers share one template and must copy it
    // to get one of their own.
    EXPECT_EQ(bundle->LoadTemplate("Hatch.prefab").raw(), hatch.raw());
    // The copy is live, but its first slot still holds the bundle's paint, so a change to
    // ColorAuto would show on it as well.
    auto copy = engine::Instantiate(hatch, Vector3{5, 0, 0}, engine::kIdentityRotation);
    EXPECT_FALSE(copy->isTemplate());
    EXPECT_TRUE(copy->activeInHierarchy());
    ExpectNear(copy->transform().position(), {5, 0, 0}, "copy position");
    EXPECT_EQ(copy->transform()
                  .GetChild(0)
                  .sceneObject()
                  .GetComponent<MeshRenderer>()
                  ->sharedMaterials[0],
              bundle->LoadMaterial("ColorAuto"));
}

TEST_F(AssetBundleTest, UnloadingKeepsWhatWasLoadedUnlessAskedToDestroyIt) {
    auto car = bundletest::MakeCar();
    const auto bytes = bundletest::WriteCar(car);
    // Both rounds load the same bytes into a new bundle, so the first unload cannot affect the
    // second.
    for (bool destroyLoaded : {false, true}) {
        SCOPED_TRACE(destroyLoaded);
        auto bundle = Load(bytes);
        auto root = bundle->LoadTemplate("Car.prefab");
        auto paint = bundle->LoadMaterial("ColorAuto");
        bundle->Unload(destroyLoaded);
        // A frame runs before the checks, which gives the destruction asked for by Unload time to
        // happen.
        world.Frame();
        EXPECT_TRUE(bundle->unloaded());
        // Once unloaded, the bundle gives nothing out, even if the template it returned earlier is
        // still alive.
        EXPECT_FALSE(bundle->LoadTemplate("Car.prefab"));
        EXPECT_FALSE(bundle->LoadMaterial("ColorAuto"));
        // The reference turns false when its object is destroyed, so root survives only in the
        // round that did not ask for that.
        EXPECT_EQ(bool(root), !destroyLoaded);
        EXPECT_EQ(paint->GetFloat("_Glossiness"), 0.75f);  // the asset outlives the bundle
    }
}

// glTF is right-handed with +X to the model's left; the engine left-handed with +X right.
// A hand-written file fixes what each glTF number must become.
std::vector<uint8_t> OneTriangle(const nlohmann::json& parentPlacement) {
    // Triangle in glTF's x-y plane, counter-clockwise seen from +z (glTF's front side),
    // normal +z, tangent +x (the direction of u), uv (0,0) at the first corner.
    const float positions[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const float normals[] = {0, 0, 1, 0, 0, 1, 0, 0, 1};
    const float tangents[] = {1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1};
    const float uv[] = {0, 0, 1, 0, 0, 1};
    const uint16_t indices[] = {0, 1, 2, 0};
    std::vector<uint8_t> bin;
    // The offset is taken before the bytes are appended, so each view starts where the one before
    // ended: 0, 36, 72, 120 and 144.
    auto add = [&](const void* p, size_t n) {
        size_t at = bin.size();
        bin.insert(bin.end(), (const uint8_t*)p, (const uint8_t*)p + n);
        return nlohmann::json{{"buffer", 0}, {"byteOffset", at}, {"byteLength", n}};
    };
    // Must come before the json below, which reads the final size of bin. The braces also
    // guarantee that the calls run from left to right, matching the view numbers used by the
    // accessors. Six bytes take only the first three indices.
    nlohmann::json views = {add(positions, 36), add(normals, 36), add(tangents, 48), add(uv, 24),
                            add(indices, 6)};
    nlohmann::json json = {
        {"asset", {{"version", "2.0"}}},
        {"buffers", {{{"byteLength", bin.size() + 2}}}},
        {"bufferViews", views},
        {"accessors",
         {{{"bufferView", 0},
           {"componentType", 5126},
           {"count", 3},
           {"type", "VEC3"},
           {"min", {0, 0, 0}},
           {"max", {1, 1, 0}}},
          {{"bufferView", 1}, {"componentType", 5126}, {"count", 3}, {"type", "VEC3"}},
          {{"bufferView", 2}, {"componentType", 5126}, {"count", 3}, {"type", "VEC4"}},
          {{"bufferView", 3}, {"componentType", 5126}, {"count", 3}, {"type", "VEC2"}},
          {{"bufferView", 4}, {"componentType", 5123}, {"count", 3}, {"type", "SCALAR"}}}},
        {"meshes",
         {{{"primitives",
            {{{"attributes", {{"POSITION", 0}, {"NORMAL", 1}, {"TANGENT", 2}, {"TEXCOORD_0", 3}}},
              {"indices", 4}}}}}}},
        {"nodes",
         {parentPlacement, {{"name", "Triangle"}, {"mesh", 0}, {"translation", {1, 0, 0}}}}},
    };
    // The caller's node holds just the placement. It becomes the parent here, and the triangle,
    // node 1 and one unit along +x, its child.
    json["nodes"][0]["name"] = "Turned.prefab";
    json["nodes"][0]["children"] = {1};
    return Glb{json, bin}.Bytes();
}

TEST_F(AssetBundleTest, GltfSpaceBecomesTheEnginesSpace) {
    // Parent turned +90 degrees about glTF's y, as a rotation and as a matrix.
    const float s = std::sqrt(0.5f);
    // For a quarter turn the quaternion holds the sine and cosine of 45 degrees, both s. The
    // matrix is listed by columns: the first, (0, 0, -1), is where the x axis goes.
    const nlohmann::json turns[] = {
        {{"rotation", {0, s, 0, s}}},
        {{"matrix", {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1}}},
    };
    for (const auto& turn : turns) {
        SCOPED_TRACE(turn.dump());
        auto bundle = Load(OneTriangle(turn));
        ASSERT_TRUE(bundle);
        auto root = bundle->LoadTemplate("Turned.prefab");
        ASSERT_TRUE(root);
        const SceneObject& triangle = root->transform().GetChild(0).sceneObject();
        // glTF: the child at +x turned about +y ends at -z; +x is the engine's -x, so in
        // the engine too the child is at (0, 0, -1) and the parent's forward turns to -x.
        ExpectNear(triangle.transform().position(), {0, 0, -1}, "child");
        ExpectNear(root->transform().forward(), {-1, 0, 0}, "forward");
        // Taking the matrix apart must not leave a stray scale or a mirrored axis; both ways of
        // writing the turn have to give the same object.
        ExpectNear(root->transform().lossyScale(), {1, 1, 1}, "scale");

        auto mesh = triangle.GetComponent<MeshFilter>()->sharedMesh;
        // Only x changes sign: the corner at 1 moves to -1 and the order of the vertices stays.
        EXPECT_EQ(mesh->vertices(), (std::vector<Vector3>{{0, 0, 0}, {-1, 0, 0}, {0, 1, 0}}));
        // v becomes 1 - v while u is kept, so (0, 0) turns into (0, 1) and (0, 1) into (0, 0).
        EXPECT_EQ(mesh->uv(), (std::vector<engine::Vector2>{{0, 1}, {1, 1}, {0, 0}}));
        ExpectNear(mesh->normals()[0], {0, 0, 1}, "normal");
        // The engine's own normals and tangents from the imported triangle agree with the
        // imported ones: the winding, the mirror and the flip of v fit together.
        engine::Mesh recomputed(*mesh);
        // Worked out on a copy so that the imported values remain for comparison. With the corners
        // taken as 0 1 2 the normal would come out as -z, because the engine's front is clockwise;
        // +z needs two of them swapped.
        recomputed.RecalculateNormals();
        recomputed.RecalculateTangents();
        for (int i = 0; i < 3; ++i) {
            ExpectNear(recomputed.normals()[size_t(i)], mesh->normals()[size_t(i)], "normal");
            // Compared exactly and with all four components, so the sign in the last one must
            // agree too.
            EXPECT_EQ(recomputed.tangents()[size_t(i)], mesh->tangents()[size_t(i)]) << i;
        }
    }
}

}  // namespace
