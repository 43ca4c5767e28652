#include "platform/net/BundleCache.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <set>

#include "platform/storage/DataFolder.h"
#include "tests/platform/storage/StorageTestFolder.h"

namespace {

using engine::BundleCache;

TEST(BundleCache, EachUrlAndVersionHasItsOwnEntry) {
    const BundleCache cache("/cache");
    const std::string a = "https://cars.example/bundles/Mustang.glb";
    std::set<std::filesystem::path> paths;
    // Four URLs times three versions make 12 paths. The set drops duplicates, so two pairs sharing
    // a path would lower the count.
    for (const std::string& url : {a, a + "?v=2", std::string("https://cars.example/Mustang.glb"),
                                   std::string("file:///bundles/Mustang.glb")})
        for (uint32_t version : {0u, 1u, 11u})
            paths.insert(cache.EntryPath(url, version));
    EXPECT_EQ(paths.size(), 12u);
    EXPECT_EQ(cache.EntryPath(a, 3), cache.EntryPath(a, 3));
    // Names a person can tell apart, whatever the URL holds.
    const std::string name = cache.EntryPath(a, 3).filename();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(name.rfind("Mustang-", 0), 0u) << name;
    EXPECT_EQ(name.substr(name.size() - 7), "-v3.glb") << name;
    for (const char* url : {"https://x/../../etc/passwd", "https://x/", "", "https://x/a b\n"})
        EXPECT_EQ(cache.EntryPath(url, 1).parent_path(), "/cache") << url;
}

TEST(BundleCache, StoresWholeEntriesAndReadsNoneLargerThanAsked) {
    StorageTestFolder folder;
    const BundleCache cache(folder / "bundles");  // made on the first store
    const std::string url = "http://127.0.0.1/car.glb";
    EXPECT_FALSE(cache.Has(url, 1));
    EXPECT_FALSE(cache.Read(url, 1, 100));
    const std::vector<uint8_t> bytes(64, 7);
    ASSERT_TRUE(cache.Store(url, 1, bytes));
    EXPECT_TRUE(cache.Has(url, 1));
    EXPECT_EQ(cache.Read(url, 1, 64), bytes);
    // The limit is inclusive: 64 bytes are read with a limit of 64 and refused at 63.
    EXPECT_FALSE(cache.Read(url, 1, 63));
    cache.Discard(url, 1);
    EXPECT_FALSE(cache.Has(url, 1));
    EXPECT_TRUE(std::filesystem::is_empty(folder / "bundles"));
}

TEST(BundleCache, LivesInTheDataFolderUnlessToldOtherwise) {
    StorageTestFolder folder;
    engine::DataFolder::SetPath(folder.path());
    EXPECT_EQ(BundleCache().folder(), folder / "bundles");
    // The path is set through a static call, so it is cleared before another test can pick it up.
    engine::DataFolder::ClearPath();
}

// What a write cut short by a kill leaves goes at the next start; what a live writer is still
// writing, the entries and other files stay.
TEST(BundleCache, AStartRemovesTheTemporariesOfWritesCutShort) {
    StorageTestFolder folder;
    const BundleCache cache(folder / "bundles");
    ASSERT_TRUE(cache.Store("http://127.0.0.1/car.glb", 1, std::vector<uint8_t>(8, 1)));
    const pid_t gone = fork();  // a process that has ended: its pid names no writer
    if (gone == 0) _exit(0);
    ASSERT_GT(gone, 0);
    waitpid(gone, nullptr, 0);
    const std::string entry = cache.EntryPath("http://127.0.0.1/car.glb", 1).filename();
    const auto temporary = [&](pid_t pid) {
        return "." + entry + ".tmp-" + std::to_string(pid) + "-77-0";
    };
    const std::string files[] = {temporary(gone), temporary(getpid()), temporary(getppid()),
                                 "notes.tmp-1-2-3", ".half.tmp-x"};
    for (const std::string& name : files)
        std::ofstream(folder / "bundles" / name) << "partial";
    cache.RemoveStale();
    std::set<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(folder / "bundles"))
        left.insert(e.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{entry, temporary(getpid()), temporary(getppid()),
                                           "notes.tmp-1-2-3", ".half.tmp-x"}));
}

}  // namespace
