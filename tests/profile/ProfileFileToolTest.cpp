/*
 * Runs the profile command-line tool inside the test process, with string streams in place of the
 * console and a temporary folder in place of the data folder. Each test puts files in the folder,
 * calls Run, then checks the exit code, the two output streams and the files left behind. The exit
 * code is 0 for success, 1 when the work fails and 2 when the command itself is malformed.
 */
#include "profile/ProfileFileTool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "PlayerDataTestSupport.h"
#include "profile/PlayerDataCodec.h"
#include "profile/PlayerDataJson.h"
#include "tests/platform/storage/StorageTestFolder.h"

namespace fs = std::filesystem;

namespace {

class ProfileFileToolTest : public ::testing::Test {
protected:
    std::string File(const char* name) const { return (folder_ / name).string(); }

    // Empties both output streams first, so that checks after a call see that call's output alone.
    // The second argument is the file the tool falls back on when the command names none.
    int Run(std::vector<std::string> args, const std::string& input = "") {
        std::istringstream in(input);
        out_.str("");
        err_.str("");
        return ProfileFileTool::Run(args, File("playerInfo.dat"), in, out_, err_);
    }

    // A file that cannot be opened reads as an empty vector, not as an error.
    static std::vector<uint8_t> Read(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    // The stream is a temporary that closes at the end of the statement, so the bytes are in the
    // file before the tool is run on it.
    static void Put(const std::string& path, const std::vector<uint8_t>& bytes) {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    // The one error line, checked to be one line.
    std::string ErrorLine() const {
        // Counting newlines also requires the line to be ended: a message without its final '\n'
        // counts 0 and fails.
        std::string e = err_.str();
        EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1) << e;
        return e;
    }
    size_t FilesInFolder() const {
        return static_cast<size_t>(
            std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
    }

    StorageTestFolder temp_;
    // Refers into temp_, so temp_ has to stay declared before it.
    const fs::path& folder_ = temp_.path();
    std::ostringstream out_, err_;
};

}  // namespace

TEST_F(ProfileFileToolTest, NewWritesTheFirstStartFile) {
    ASSERT_EQ(Run({"new", File("a.dat")}), 0) << err_.str();
    EXPECT_EQ(Read(File("a.dat")), DotNetFirstStartFile());
    EXPECT_EQ(FilesInFolder(), 1u);  // no temporary file left behind
}

TEST_F(ProfileFileToolTest, ShowPrintsTheProfileAsJson) {
    Put(File("playerInfo.dat"), DotNetFirstStartFile());
    ASSERT_EQ(Run({"show"}), 0) << err_.str();  // the data folder's file by default
    PlayerDataResult shown = PlayerDataJson::FromText(out_.str());
    ASSERT_TRUE(shown) << shown.error;
    ExpectSameRecord(*shown.record, FirstStartPlayerData());

    Put(File("other.dat"), PlayerDataCodec::Encode(PlayerData_Storage{}));
    ASSERT_EQ(Run({"show", File("other.dat")}), 0) << err_.str();
    EXPECT_NE(out_.str().find("\"newPlayerName\": null"), std::string::npos) << out_.str();
}

TEST_F(ProfileFileToolTest, WriteSavesTheJsonGiven) {
    PlayerData_Storage r = FirstStartPlayerData();
    r.money = 777;
    (*r.numbers)[50] = "ЖУК-01";
    // The Cyrillic plate shows that text beyond ASCII survives both the JSON input and the binary
    // file.
    ASSERT_EQ(Run({"write", File("w.dat")}, PlayerDataJson::ToText(r)), 0) << err_.str();
    PlayerDataResult back = PlayerDataCodec::Decode(Read(File("w.dat")));
    ASSERT_TRUE(back) << back.error;
    ExpectSameRecord(*back.record, r);
}

TEST_F(ProfileFileToolTest, BadInputWritesNothingAndSaysWhy) {
    const std::vector<uint8_t> kept = DotNetFirstStartFile();
    Put(File("kept.dat"), kept);
    std::string json = PlayerDataJson::ToText(FirstStartPlayerData());
    std::string badType = json;
    // Replaces the 10 characters of "money": 0, which relies on ToText's spacing and on a new
    // player having no money. If the text were not found, replace would throw instead of leaving
    // good JSON in place.
    badType.replace(badType.find("\"money\": 0"), 10, "\"money\": \"lots\"");

    EXPECT_EQ(Run({"write", File("kept.dat")}, "{ not json"), 1);
    EXPECT_NE(ErrorLine().find("kept.dat: parse error"), std::string::npos) << err_.str();
    EXPECT_EQ(Run({"write", File("kept.dat")}, badType), 1);
    EXPECT_NE(ErrorLine().find("'money' is not a whole number"), std::string::npos) << err_.str();
    EXPECT_EQ(Read(File("kept.dat")), kept);

    EXPECT_EQ(Run({"write", File("new.dat")}, badType), 1);
    EXPECT_FALSE(fs::exists(File("new.dat")));

    // A record too big for the game to read back is not saved either.
    PlayerData_Storage huge = FirstStartPlayerData();
    // The name alone fills the whole size limit, so the record around it pushes the file past it
    // although the JSON is valid.
    huge.newPlayerName = std::string(PlayerDataCodec::kMaxFileBytes, 'n');
    EXPECT_EQ(Run({"write", File("new.dat")}, PlayerDataJson::ToText(huge)), 1);
    EXPECT_NE(ErrorLine().find("could not read it back"), std::string::npos) << err_.str();
    EXPECT_FALSE(fs::exists(File("new.dat")));

    // Byte 100 falls inside the class name PlayerData_Storage: its length, 18, is still there but
    // just 1 of its letters is.
    std::vector<uint8_t> cut(kept.begin(), kept.begin() + 100);
    Put(File("cut.dat"), cut);
    EXPECT_EQ(Run({"show", File("cut.dat")}), 1);
    EXPECT_NE(ErrorLine().find("cut.dat: a string of 18 bytes where 1 remain"), std::string::npos)
        << err_.str();
    EXPECT_EQ(out_.str(), "");

    EXPECT_EQ(Run({"show", File("missing.dat")}), 1);
    EXPECT_NE(ErrorLine().find("missing.dat"), std::string::npos);
    EXPECT_EQ(Run({"new", (folder_ / "no-such-folder" / "x.dat").string()}), 1);
    // Called for its one-line check alone; the wording is left open.
    ErrorLine();
    EXPECT_EQ(FilesInFolder(), 2u);  // kept.dat and cut.dat, no temporary files
}

TEST_F(ProfileFileToolTest, MalformedCommandsPrintUsage) {
    // No command at all, a missing path for write and for new, one path too many for show, and an
    // unknown command. A bare "show" is legal, so it is not among them.
    for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
             {}, {"write"}, {"new"}, {"show", "a", "b"}, {"delete", "a"}}) {
        EXPECT_EQ(Run(args), 2);
        EXPECT_NE(ErrorLine().find("usage: crumple profile"), std::string::npos);
    }
}
