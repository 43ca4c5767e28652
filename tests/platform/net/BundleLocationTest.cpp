/*
 * Checks which base address bundles are loaded from and how names and file paths become URLs. The
 * base is shared static state, so the steps of the first test depend on their order.
 */
#include "platform/net/BundleLocation.h"

#include <gtest/gtest.h>

#include "tests/platform/storage/StorageTestFolder.h"

namespace {

using engine::BundleLocation;

TEST(BundleLocation, TheCommandLineBeatsTheEnvironmentWhichBeatsTheBuildsBundles) {
    // The variable has to be gone before the build's own address is read, or a value from the
    // developer's shell would be taken for it.
    ScopedEnv unset("CRUMPLE_BUNDLE_URL", std::nullopt);
    BundleLocation::SetBaseUrl("");
    const std::string built = BundleLocation::BaseUrl();
    EXPECT_EQ(built.rfind("file:///", 0), 0u) << built;
    {
        ScopedEnv env("CRUMPLE_BUNDLE_URL", "http://127.0.0.1:8080/cars");
        EXPECT_EQ(BundleLocation::BaseUrl(), "http://127.0.0.1:8080/cars");
        BundleLocation::SetBaseUrl("https://cars.example/v2/");
        EXPECT_EQ(BundleLocation::BaseUrl(), "https://cars.example/v2/");
        EXPECT_EQ(BundleLocation::UrlOf("Van.glb"), "https://cars.example/v2/Van.glb");
        BundleLocation::SetBaseUrl("");
        EXPECT_EQ(BundleLocation::UrlOf("/Van.glb"), "http://127.0.0.1:8080/cars/Van.glb");
    }
    {
        ScopedEnv empty("CRUMPLE_BUNDLE_URL", "");
        EXPECT_EQ(BundleLocation::BaseUrl(), built);
    }
}

TEST(BundleLocation, FileUrlsEscapeWhatAUrlMayNotHold) {
    EXPECT_EQ(BundleLocation::FileUrl("/home/a b/cars#1/Van.glb"),
              "file:///home/a%20b/cars%231/Van.glb");
    // Each UTF-8 byte is escaped on its own, so one letter becomes two escapes.
    EXPECT_EQ(BundleLocation::FileUrl("/x/Caf\xc3\xa9.glb"), "file:///x/Caf%C3%A9.glb");
}

}  // namespace
