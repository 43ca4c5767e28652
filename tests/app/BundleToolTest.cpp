#include "app/BundleTool.h"

#include <gtest/gtest.h>

#include "BundleToolTestSupport.h"
#include "platform/net/AssetBundle.h"
#include "platform/storage/AtomicFile.h"
#include "platform/testing/TestWorld.h"
#include "tests/platform/storage/StorageTestFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(BundleTool, ExportWritesABuiltInCarAsABundle) {
    StorageTestFolder folder;
    const auto file = folder / "Van.glb";
    Tool tool;
    ASSERT_EQ(tool.Run({"export", "4", file.string()}), 0) << tool.err.str();
    EXPECT_NE(tool.out.str().find("Van.prefab"), std::string::npos) << tool.out.str();

    engine::TestWorld world;
    auto bundle = engine::AssetBundle::LoadFromMemory(*engine::ReadFile(file));
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->templateNames(), std::vector<std::string>{"Van.prefab"});
    EXPECT_TRUE(bundle->HasMaterial("ColorAuto"));
}

TEST(BundleTool, WrongWordsAreRefusedWithTheirReason) {
    StorageTestFolder folder;
    const std::string file = (folder / "x.glb").string();
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* says;
        CarExporter cars = TestCars;
    } cases[] = {
        {{}, 2, "usage"},
        {{"pack"}, 2, "usage"},
        {{"export", "4"}, 2, "usage"},
        {{"export", "four", file}, 2, "usage"},
        {{"export", "-1", file}, 2, "usage"},
        {{"export", "7", file}, 1, "there is no car 7"},
        {{"export", "4", file}, 1, "no built-in cars", nullptr},
        {{"export", "4", (folder / "no" / "such" / "x.glb").string()}, 1, "cannot"},
        {{"serve"}, 2, "usage"},
        {{"serve", folder.path().string(), "--port", "70000"}, 2, "usage"},
        {{"serve", folder.path().string(), "--port"}, 2, "usage"},
        {{"serve", file}, 1, "is not a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        Tool tool;
        EXPECT_EQ(tool.Run(c.args, c.cars), c.code);
        EXPECT_NE(tool.err.str().find(c.says), std::string::npos) << tool.err.str();
    }
    EXPECT_FALSE(fs::exists(file));
}

}  // namespace
