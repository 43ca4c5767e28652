/*
 * Runs the bundle tool inside the test process with its words as a list, then checks the exit
 * code, the kept output and the file written. Exported bundles are loaded back through
 * AssetBundle, so the comparison is with what a game would get from them. The cars come from a
 * function handed to the tool: by default one that knows only car 4, and the built-in cars where
 * structure and paint matter.
 */
#include "app/BundleTool.h"

#include <gtest/gtest.h>

#include "BundleToolTestSupport.h"
#include "platform/graphics/Renderer.h"
#include "platform/net/AssetBundle.h"
#include "platform/storage/AtomicFile.h"
#include "platform/testing/TestWorld.h"
#include "tests/platform/net/GltfValidator.h"
#include "tests/platform/storage/StorageTestFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(BundleTool, ExportWritesABuiltInCarAsABundle) {
    StorageTestFolder folder;
    const auto file = folder / "Van.glb";
    Tool tool;
    ASSERT_EQ(tool.Run({"export", "4", file.string()}), 0) << tool.err.str();
    EXPECT_NE(tool.out.str().find("Van.prefab"), std::string::npos) << tool.out.str();

    {
        engine::TestWorld world;
        auto bundle = engine::AssetBundle::LoadFromMemory(*engine::ReadFile(file));
        ASSERT_TRUE(bundle);
        EXPECT_EQ(bundle->templateNames(), std::vector<std::string>{"Van.prefab"});
        EXPECT_TRUE(bundle->HasMaterial("ColorAuto"));
    }

    // Into a folder, the file takes the car's name, as the catalogue's URLs name it.
    Tool again;
    ASSERT_EQ(again.Run({"export", "4", folder.path().string()}), 0) << again.err.str();
    // Equal bytes also mean that exporting the same car twice gives the same file, with nothing in
    // it that depends on the run or the target name.
    EXPECT_EQ(*engine::ReadFile(folder / "Van.glb"), *engine::ReadFile(file));
}

// Object names down the tree, child by child: the structure the garage code reads by index.
void Names(const engine::SceneObject& o, const std::string& path, std::vector<std::string>& out) {
    // The root is recorded as an empty path without its name; a first child called Body gives
    // "/0:Body" and its second child Wheel "/0:Body/1:Wheel". Since the index is part of the text,
    // swapped siblings make the lists differ.
    out.push_back(path);
    for (int i = 0; i < o.transform().childCount(); ++i) {
        const auto& child = o.transform().GetChild(i).sceneObject();
        Names(child, path + "/" + std::to_string(i) + ":" + child.name, out);
    }
}

TEST(BundleTool, TheGamesOwnCarsExportWithTheirStructureAndPaint) {
    StorageTestFolder folder;
    // A small car, and the three-axle truck.
    for (int index : {0, 11}) {
        const auto file = folder / ("car" + std::to_string(index) + ".glb");
        Tool tool;
        // BuiltInCar replaces the default TestCars, which would refuse both indexes.
        ASSERT_EQ(tool.Run({"export", std::to_string(index), file.string()}, BuiltInCar), 0)
            << tool.err.str();

        engine::TestWorld world;
        // The car is built a second time here as the reference for the loaded bundle.
        const auto car = BuiltInCar(index).value();
        auto bundle = engine::AssetBundle::LoadFromMemory(*engine::ReadFile(file));
        ASSERT_TRUE(bundle);
        auto root = bundle->LoadTemplate(car.name + ".prefab");
        ASSERT_TRUE(root) << car.name;
        std::vector<std::string> built, loaded;
        Names(*car.root, "", built);
        Names(*root, "", loaded);
        EXPECT_EQ(loaded, built) << car.name;
        auto body =
            root->transform().GetChild(0).sceneObject().GetComponent<engine::MeshRenderer>();
        ASSERT_TRUE(body);
        // A mesh that lost or merged a material slot would still load, so the slot counts are
        // compared.
        EXPECT_EQ(body->sharedMaterials.size(), car.root->transform()
                                                    .GetChild(0)
                                                    .sceneObject()
                                                    .GetComponent<engine::MeshRenderer>()
                                                    ->sharedMaterials.size());
        EXPECT_EQ(bundle->LoadMaterial("ColorAuto")->color(), car.paint->color());

        if (index == 11) {
            const auto issues = bundletest::ValidatorIssues(file);
            // A skip leaves the whole test at once. The truck is the last index of the loop, so no
            // car goes unchecked, and the comparisons before it have already been made.
            if (!issues) GTEST_SKIP() << "no glTF validator (tools/install-deps installs it)";
            EXPECT_EQ((*issues)["numErrors"], 0) << bundletest::Listed(*issues);
        }
    }
}

TEST(BundleTool, WrongWordsAreRefusedWithTheirReason) {
    StorageTestFolder folder;
    const std::string file = (folder / "x.glb").string();
    // Code 2 goes with words that cannot be understood, such as port 70000, which is above the
    // highest port 65535. Code 1 goes with a well-formed request that cannot be met, such as car
    // 7, which TestCars does not have.
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* says;
    } cases[] = {
        {{}, 2, "usage"},
        {{"pack"}, 2, "usage"},
        {{"export", "4"}, 2, "usage"},
        {{"export", "four", file}, 2, "usage"},
        {{"export", "-1", file}, 2, "usage"},
        {{"export", "7", file}, 1, "there is no car 7"},
        {{"export", "4", (folder / "no" / "such" / "x.glb").string()}, 1, "cannot"},
        {{"serve"}, 2, "usage"},
        {{"serve", folder.path().string(), "--port", "70000"}, 2, "usage"},
        {{"serve", folder.path().string(), "--port"}, 2, "usage"},
        {{"serve", file}, 1, "is not a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        // A new Tool for each case keeps the text of earlier cases out of err.
        Tool tool;
        EXPECT_EQ(tool.Run(c.args), c.code);
        EXPECT_NE(tool.err.str().find(c.says), std::string::npos) << tool.err.str();
    }
    // Several cases name this file as their target; a refusal must come before anything is written
    // there.
    EXPECT_FALSE(fs::exists(file));
}

}  // namespace
