// Bundles the game writes are plain glTF 2.0: Khronos's validator finds no error in them
// and tinygltf reads them without an error or a warning.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "BundleTestSupport.h"
#include "GltfValidator.h"
#include "platform/net/Gltf.h"
#include "platform/testing/TestWorld.h"
#include "tests/platform/storage/StorageTestFolder.h"

namespace {

// A car whose body has more vertices than 16-bit indices reach.
std::vector<uint8_t> BigCar() {
    auto car = bundletest::MakeCar();
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector2> uv;
    std::vector<int> indices;
    const int side = 300;  // 90,000 vertices
    for (int z = 0; z < side; ++z)
        for (int x = 0; x < side; ++x) {
            vertices.push_back({x * 0.01f, std::sin(x * 0.1f) * std::cos(z * 0.1f), z * 0.01f});
            // Dividing by side - 1 rather than side makes the last row and column land exactly on
            // 1.
            uv.push_back({x / float(side - 1), z / float(side - 1)});
        }
    for (int z = 0; z + 1 < side; ++z)
        for (int x = 0; x + 1 < side; ++x) {
            const int v = z * side + x;
            // Both triangles wind the same way and share the edge between v + 1 and v + side. The
            // first quad gives 0, 300, 1 and 1, 300, 301; the last starts at v = 89,698 and
            // reaches vertex 89,999.
            indices.insert(indices.end(), {v, v + side, v + 1, v + 1, v + side, v + side + 1});
        }
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "Roof";
    mesh->SetVertices(vertices);
    mesh->SetUVs(uv);
    mesh->SetTriangles(indices);
    mesh->RecalculateNormals();
    mesh->RecalculateTangents();
    // Hanging the roof under the body puts it in the tree below car.root, which is what WriteCar
    // hands to the writer.
    auto roof = engine::CreateTemplate("Roof", &car.body->transform());
    roof->AddComponent<engine::MeshFilter>()->sharedMesh = mesh;
    roof->AddComponent<engine::MeshRenderer>()->sharedMaterials = {car.paint};
    return bundletest::WriteCar(car);
}

TEST(BundleValidity, TinygltfReadsAWrittenBundleWithoutErrorOrWarning) {
    engine::TestWorld world;
    const auto bytes = BigCar();
    tinygltf::TinyGLTF loader;
    // The engine's tinygltf decodes no images itself; these are looked at, not decoded.
    int images = 0;
    // The last argument comes back as count. Returning false would fail the load, so a wrong type
    // or a missing PNG signature shows up in the ASSERT below. The size is tested before the
    // second byte is read.
    loader.SetImageLoader(
        [](tinygltf::Image* image, int, std::string*, std::string*, int, int,
           const unsigned char* bytes, int size, void* count) {
            ++*static_cast<int*>(count);
            return image->mimeType == "image/png" && size > 8 && bytes[1] == 'P';
        },
        &images);
    tinygltf::Model model;
    std::string error, warning;
    ASSERT_TRUE(
        loader.LoadBinaryFromMemory(&model, &error, &warning, bytes.data(), unsigned(bytes.size())))
        << error;
    // Only the glass material has a texture.
    EXPECT_EQ(images, 1);
    EXPECT_EQ(error, "");
    EXPECT_EQ(warning, "");
    EXPECT_EQ(model.asset.version, "2.0");
}

TEST(BundleValidity, KhronosValidatorFindsNoErrorInAWrittenBundle) {
    engine::TestWorld world;
    StorageTestFolder folder;
    const auto file = folder / "car.glb";
    {
        const auto bytes = BigCar();
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the validator opens the file.
        std::ofstream(file, std::ios::binary).write((const char*)bytes.data(), long(bytes.size()));
    }
    const auto issues = bundletest::ValidatorIssues(file);
    // Only a missing validator or node skips the test. If the script fails or prints no JSON, the
    // report carries numErrors -1 and the next check fails.
    if (!issues) GTEST_SKIP() << "no glTF validator (tools/install-deps installs it)";
    EXPECT_EQ((*issues)["numErrors"], 0) << bundletest::Listed(*issues);
    EXPECT_EQ((*issues)["numWarnings"], 0) << bundletest::Listed(*issues);
}

}  // namespace
