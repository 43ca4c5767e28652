#include "platform/storage/Saving.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/testing/TestWorld.h"
#include "tests/platform/storage/StorageTestFolder.h"

using engine::Saving;

namespace {

// Writes refused for one scope, as a game that found its folder held runs.
struct ScopedRefusal {
    explicit ScopedRefusal(std::string why) { Saving::Refuse(std::move(why)); }
    ~ScopedRefusal() { Saving::Refuse(std::nullopt); }
};

TEST(Saving, WhileRefusedNothingIsWrittenAndTheProblemSaysWhy) {
    engine::TestWorld world;
    StorageTestFolder folder;
    const auto file = folder / "playerInfo.dat";
    {
        ScopedRefusal refused("another game is using the data folder");
        std::string error;
        EXPECT_FALSE(Saving::Write(file, "new", &error));
        EXPECT_EQ(error, "another game is using the data folder");
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_EQ(Saving::Problem(), "another game is using the data folder");
    }
    EXPECT_TRUE(Saving::Write(file, "new"));
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(Saving::Problem(), std::nullopt);
}

TEST(Saving, AFailedWriteIsTheProblemUntilAWriteGoesThrough) {
    engine::TestWorld world;
    StorageTestFolder folder;
    EXPECT_EQ(Saving::Problem(), std::nullopt);
    std::string error;
    EXPECT_FALSE(Saving::Write("/sys/playerInfo.dat", "new", &error));  // root cannot either
    EXPECT_EQ(Saving::Problem(), error);
    EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;

    EXPECT_TRUE(Saving::Write(folder / "playerInfo.dat", "new"));
    EXPECT_EQ(Saving::Problem(), std::nullopt);

    Saving::Report("the folder cannot be written");
    EXPECT_EQ(Saving::Problem(), "the folder cannot be written");
    world.Restart();  // a new run has found nothing yet
    EXPECT_EQ(Saving::Problem(), std::nullopt);
}

}  // namespace
