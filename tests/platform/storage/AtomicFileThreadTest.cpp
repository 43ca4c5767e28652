/*
 * Runs several threads that replace the same file without any lock between them, then checks that
 * the survivor is one complete version and that no temporary remains. Each writer's text differs
 * in both letter and length, so a mixed or shortened result matches none of the known versions.
 */
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "StorageTestFolder.h"
#include "platform/storage/AtomicFile.h"

namespace {

// Writers racing on one file: each temporary is their own, and the file always holds one
// writer's contents whole.
TEST(AtomicFileThreads, RacingWritersNeverMixTheirContents) {
    StorageTestFolder tmp;
    auto target = tmp / "shared";
    constexpr int kWriters = 6, kWrites = 15;
    std::set<std::string> versions;
    for (int w = 0; w < kWriters; ++w)
        versions.insert(std::string(1000 + w * 100, char('a' + w)));

    std::vector<std::thread> threads;
    std::atomic<int> failures{0};
    for (int w = 0; w < kWriters; ++w) {
        // The writer's number is copied because the loop goes on changing it; the rest is captured
        // by reference and outlives the threads, which are joined below.
        threads.emplace_back([&, w] {
            std::string mine(1000 + w * 100, char('a' + w));
            for (int i = 0; i < kWrites; ++i)
                if (!engine::WriteFileAtomic(target, mine)) ++failures;
        });
    }
    for (auto& t : threads)
        t.join();

    EXPECT_EQ(failures, 0);
    auto bytes = engine::ReadFile(target);
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(versions.contains(std::string(bytes->begin(), bytes->end())));
    EXPECT_EQ(tmp.names(), std::vector<std::string>{"shared"});
}

}  // namespace
