/*
 * Checks which folder is chosen for the game's data and that it can be created. A table of cases
 * sets the explicit path and three environment variables in different combinations and compares
 * the resolved folder. Two further tests cover creating nested folders and reporting a file that
 * blocks the path. The explicit path is process-wide state, so each test that sets it must clear
 * it again.
 */
#include "platform/storage/DataFolder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "StorageTestFolder.h"

namespace {

struct Case {
    const char* name;
    bool explicitSet;
    // An absent value and an empty string are different inputs here, though the resolver must
    // treat both as unset.
    std::optional<std::string> own, xdg, home;  // relative to the test folder when set
    std::string expected;                       // relative to the test folder
};

class DataFolderTest : public ::testing::TestWithParam<Case> {
protected:
    StorageTestFolder tmp;
    void TearDown() override { engine::DataFolder::ClearPath(); }
};

std::optional<std::string> under(const StorageTestFolder& tmp,
                                 const std::optional<std::string>& v) {
    if (!v) return std::nullopt;
    // The test for empty comes first because front() on an empty string is undefined. A relative
    // value in the table must start with a dot, as "./rel" does, or it would be placed under the
    // test folder.
    if (v->empty() || v->front() == '.') return *v;  // empty and relative values as they are
    return (tmp / *v).string();
}

TEST_P(DataFolderTest, ChoosesTheFirstFolderThatIsSet) {
    const Case& c = GetParam();
    // The three are named locals so that they live until Resolve has run.
    ScopedEnv own("CRUMPLE_DATA_DIR", under(tmp, c.own));
    ScopedEnv xdg("XDG_DATA_HOME", under(tmp, c.xdg));
    ScopedEnv home("HOME", under(tmp, c.home));
    if (c.explicitSet) engine::DataFolder::SetPath(tmp / "cli");
    EXPECT_EQ(engine::DataFolder::Resolve(), tmp / c.expected);
}

// The explicit path and the game's own variable are used as they stand, while XDG_DATA_HOME gains
// "crumple" and HOME gains ".local/share/crumple". The last argument names each case after its
// first field, so those names must be unique and made of characters GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(
    ResolutionOrder, DataFolderTest,
    ::testing::Values(
        Case{"CommandLineFirst", true, "own", "xdg", "home", "cli"},
        Case{"ThenOwnVariable", false, "own", "xdg", "home", "own"},
        Case{"ThenXdgDataHome", false, std::nullopt, "xdg", "home", "xdg/crumple"},
        Case{"EmptyOwnVariableIsUnset", false, "", "xdg", "home", "xdg/crumple"},
        Case{"ThenHome", false, std::nullopt, std::nullopt, "home", "home/.local/share/crumple"},
        Case{"EmptyXdgIsUnset", false, std::nullopt, "", "home", "home/.local/share/crumple"},
        Case{"RelativeXdgIsIgnored", false, std::nullopt, "./rel", "home",
             "home/.local/share/crumple"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DataFolder, PathCreatesTheFolderWithItsParents) {
    StorageTestFolder tmp;
    ScopedEnv own("CRUMPLE_DATA_DIR", (tmp / "a/b/c").string());
    EXPECT_EQ(engine::DataFolder::Path(), tmp / "a/b/c");
    EXPECT_TRUE(std::filesystem::is_directory(tmp / "a/b/c"));
}

TEST(DataFolder, AFileInTheWayIsReported) {
    StorageTestFolder tmp;
    std::ofstream(tmp / "taken") << "x";
    engine::DataFolder::SetPath(tmp / "taken");
    std::string error;
    EXPECT_FALSE(engine::DataFolder::Ensure(&error));
    EXPECT_NE(error.find("taken"), std::string::npos) << error;
    // There is no fixture to do this here; the checks above do not end the test when they fail, so
    // it is still reached.
    engine::DataFolder::ClearPath();
}

}  // namespace
