#include "platform/storage/DataFolderLock.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/platform/storage/StorageTestFolder.h"

using engine::DataFolderLock;

namespace {

TEST(DataFolderLock, OneGameAtATimeHoldsAFolder) {
    StorageTestFolder folder;
    std::optional<DataFolderLock> first(std::in_place, folder.path());
    EXPECT_EQ(first->state(), DataFolderLock::State::Held);

    {
        DataFolderLock second(folder.path());
        EXPECT_EQ(second.state(), DataFolderLock::State::InUse);
        EXPECT_EQ(second.why(), "another game is using the data folder " + folder.path().string());
    }
    StorageTestFolder other;  // another folder is another game's
    EXPECT_EQ(DataFolderLock(other.path()).state(), DataFolderLock::State::Held);

    first.reset();  // the first game ends
    EXPECT_EQ(DataFolderLock(folder.path()).state(), DataFolderLock::State::Held);
}

TEST(DataFolderLock, AFolderWhereNothingCanBeWrittenHasNoLockAndSaysWhy) {
    // Nobody, root included, makes a file in /sys.
    DataFolderLock lock("/sys");
    EXPECT_EQ(lock.state(), DataFolderLock::State::Unavailable);
    EXPECT_EQ(lock.why().rfind("cannot open /sys/crumple.lock: ", 0), 0u) << lock.why();
}

}  // namespace
