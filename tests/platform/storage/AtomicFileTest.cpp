/*
 * Checks that replacing a file either succeeds completely or leaves what was there before, with no
 * temporary left behind. The tests provoke failures at different stages: while the data is
 * written, at the final rename, and where the parent folder is unusable. After most of them the
 * folder's listing is compared as well as the contents, since a stray temporary would show up
 * there. Error texts are matched by a fragment that tells which stage failed.
 */
#include "platform/storage/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <fstream>

#include "StorageTestFolder.h"

namespace {

std::string contents(const std::filesystem::path& p) {
    auto bytes = engine::ReadFile(p);
    // The marker keeps a file that cannot be read apart from one that is empty.
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<missing>");
}

// Caps the size of files this process may write (root included) for one scope; writes
// beyond it fail with EFBIG instead of raising SIGXFSZ.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        // The signal is ignored before the limit drops, because its default action ends the
        // process.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lim = old_;
        // Lowering the soft limit alone leaves the hard one in place, so an unprivileged process
        // can raise it again afterwards.
        lim.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lim);
    }
    ~FileSizeLimit() {
        // The limit goes back first, so the old signal handler is never in force while the low
        // limit still applies.
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

TEST(AtomicFile, ReplacesTheWholeFileAndLeavesNoTemporary) {
    StorageTestFolder tmp;
    auto target = tmp / "playerInfo.dat";
    ASSERT_TRUE(engine::WriteFileAtomic(target, std::string_view("a much longer first version")));
    // The second text is shorter on purpose: overwriting in place without truncating would leave
    // the tail of the first.
    ASSERT_TRUE(engine::WriteFileAtomic(target, std::string_view("short")));
    EXPECT_EQ(contents(target), "short");

    // The zero bytes would cut the data short if it were handled as a C string.
    std::vector<uint8_t> binary = {0, 1, 2, 255, 0, 7};
    ASSERT_TRUE(engine::WriteFileAtomic(target, std::span<const uint8_t>(binary)));
    EXPECT_EQ(engine::ReadFile(target), binary);
    EXPECT_EQ(tmp.names(), std::vector<std::string>{"playerInfo.dat"});
}

TEST(AtomicFile, EmptyContentsMakeAnEmptyFile) {
    StorageTestFolder tmp;
    ASSERT_TRUE(engine::WriteFileAtomic(tmp / "f", std::string_view("")));
    auto bytes = engine::ReadFile(tmp / "f");
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(bytes->empty());
}

TEST(AtomicFile, AWriteCutShortLeavesTheOldFileWhole) {
    StorageTestFolder tmp;
    auto target = tmp / "playerInfo.dat";
    ASSERT_TRUE(engine::WriteFileAtomic(target, std::string_view("the old profile")));

    // At 65536 bytes this is 16 times the limit set below, so the write must fail partway.
    std::string big(64 * 1024, 'n');
    std::string error;
    bool written;
    {
        // The inner scope lifts the limit before the checks, which may themselves need to write
        // output.
        FileSizeLimit limit(4096);
        written = engine::WriteFileAtomic(target, big, &error);
    }
    EXPECT_FALSE(written);
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    EXPECT_EQ(contents(target), "the old profile");
    EXPECT_EQ(tmp.names(), std::vector<std::string>{"playerInfo.dat"});
}

TEST(AtomicFile, ARefusedRenameLeavesTheTargetAndRemovesTheTemporary) {
    StorageTestFolder tmp;
    auto target = tmp / "busy";
    // A file cannot be renamed over a directory, whatever the user's rights, so the failure comes
    // after the temporary has been written.
    std::filesystem::create_directory(target);
    std::ofstream(target / "inside") << "kept";

    std::string error;
    EXPECT_FALSE(engine::WriteFileAtomic(target, std::string_view("new"), &error));
    EXPECT_NE(error.find("cannot replace"), std::string::npos) << error;
    EXPECT_EQ(contents(target / "inside"), "kept");
    EXPECT_EQ(tmp.names(), std::vector<std::string>{"busy"});
}

TEST(AtomicFile, AFolderThatIsAFileIsReported) {
    StorageTestFolder tmp;
    std::ofstream(tmp / "plain") << "x";
    std::string error;
    EXPECT_FALSE(engine::WriteFileAtomic(tmp / "plain" / "f", std::string_view("new"), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(contents(tmp / "plain"), "x");
}

TEST(AtomicFile, ReadingWhatIsNotThereSaysWhy) {
    StorageTestFolder tmp;
    std::string error;
    EXPECT_FALSE(engine::ReadFile(tmp / "none", &error));
    EXPECT_NE(error.find("none"), std::string::npos) << error;
    // A folder exists but has no contents to return, so it needs a different message from a
    // missing file.
    EXPECT_FALSE(engine::ReadFile(tmp.path(), &error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

}  // namespace
