/*
 * Checks the store of typed settings kept in prefs.json: what is set must come back with the same
 * type and value after the file is read again. The fixture opens the store in a fresh folder and
 * captures the log, so tests can check both the files and what was reported. Reload stands in for
 * a restart, and writeRaw puts text into the file behind the store's back, to be noticed at the
 * next Reload. The later tests cover damaged files, which are moved aside, and unreadable or
 * unwritable ones, which leave the store working from memory.
 */
#include "platform/storage/Prefs.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <fstream>
#include <limits>
#include <set>

#include "StorageTestFolder.h"
#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"

namespace {

using engine::Prefs;

class PrefsTest : public ::testing::Test {
protected:
    StorageTestFolder tmp;
    std::shared_ptr<engine::CaptureLogSink> log = std::make_shared<engine::CaptureLogSink>();

    void SetUp() override {
        engine::AddLogSink(log);
        Prefs::Open(tmp.path());
    }
    void TearDown() override {
        engine::RemoveLogSink(log);
        Prefs::Close();
        // One test points the data folder elsewhere, and that setting would otherwise outlast it.
        engine::DataFolder::ClearPath();
    }
    void writeRaw(const std::string& text) { std::ofstream(tmp / "prefs.json") << text; }
    std::string readRaw(const std::filesystem::path& p) {
        auto b = engine::ReadFile(p);
        return b ? std::string(b->begin(), b->end()) : "<missing>";
    }
    std::vector<std::string> damagedCopies() {
        std::vector<std::string> out;
        // The part of the name after the prefix is left open, so copies are found by prefix and
        // read back by the name found.
        for (auto& n : tmp.names())
            if (n.starts_with("prefs.json.damaged-")) out.push_back(n);
        return out;
    }
};

TEST_F(PrefsTest, ValuesSurviveARestart) {
    EXPECT_TRUE(Prefs::SetInt("DayReward", 3));
    EXPECT_TRUE(Prefs::SetInt("LastDayReward", 151));
    EXPECT_TRUE(Prefs::SetFloat("GameVolume", 0.3f));
    EXPECT_TRUE(Prefs::SetString("name", "Crumple"));
    EXPECT_TRUE(Prefs::SetInt("DayReward", 4));  // a change replaces the value

    // No save is asked for first, so each setter must already have written its value to the file.
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("DayReward"), 4);
    EXPECT_EQ(Prefs::GetInt("LastDayReward"), 151);
    EXPECT_EQ(Prefs::GetFloat("GameVolume"), 0.3f);
    EXPECT_EQ(Prefs::GetString("name"), "Crumple");
    // An empty log shows that neither the saves nor the reload found anything to report.
    EXPECT_TRUE(log->lines().empty());
}

TEST_F(PrefsTest, AbsentKeysGiveTheDefault) {
    EXPECT_FALSE(Prefs::HasKey("levels"));
    EXPECT_EQ(Prefs::GetInt("levels"), 0);
    EXPECT_EQ(Prefs::GetInt("levels", 7), 7);
    EXPECT_EQ(Prefs::GetFloat("GameVolume", 1.0f), 1.0f);
    EXPECT_EQ(Prefs::GetString("name", "none"), "none");
    EXPECT_FALSE(std::filesystem::exists(tmp / "prefs.json"));  // reading writes nothing
}

TEST_F(PrefsTest, DeletionsSurviveARestart) {
    Prefs::SetInt("a", 1);
    Prefs::SetInt("b", 2);
    Prefs::SetFloat("c", 3);
    EXPECT_TRUE(Prefs::DeleteKey("a"));
    Prefs::Reload();
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_EQ(Prefs::GetInt("b"), 2);

    EXPECT_TRUE(Prefs::DeleteAll());
    Prefs::Reload();
    EXPECT_FALSE(Prefs::HasKey("b"));
    EXPECT_FALSE(Prefs::HasKey("c"));
}

// Types are strict in both directions: the int 5 is not widened to a float, and the string "7" is
// not parsed as a number. HasKey ignores the type, so a key can be present and still give the
// default.
TEST_F(PrefsTest, AKeyReadAsAnotherTypeGivesTheDefault) {
    Prefs::SetInt("i", 5);
    Prefs::SetFloat("f", 2.5f);
    Prefs::SetString("s", "7");
    Prefs::Reload();
    for (const char* key : {"i", "f", "s"})
        EXPECT_TRUE(Prefs::HasKey(key)) << key;
    EXPECT_EQ(Prefs::GetFloat("i", -1), -1);
    EXPECT_EQ(Prefs::GetString("i", "d"), "d");
    EXPECT_EQ(Prefs::GetInt("f", -1), -1);
    EXPECT_EQ(Prefs::GetInt("s", -1), -1);
    EXPECT_EQ(Prefs::GetFloat("s", -1), -1);

    Prefs::SetFloat("i", 1.5f);  // setting another type replaces the value and its type
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("i", -1), -1);
    EXPECT_EQ(Prefs::GetFloat("i"), 1.5f);
}

// JSON numbers have no infinity or NaN, so these values need some other form in the file. The bits
// are compared because -0.0f equals 0.0f and a NaN does not equal itself. A lost key would give
// the default 0, whose bits match none of the cases.
TEST_F(PrefsTest, FloatsComeBackBitForBit) {
    const float cases[] = {0.3f,
                           0.1f,
                           -0.0f,
                           1.0f / 3.0f,
                           FLT_MAX,
                           -FLT_MAX,
                           FLT_MIN,
                           std::numeric_limits<float>::denorm_min(),
                           std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity(),
                           std::bit_cast<float>(0x7fc01234u)};  // a NaN with a payload
    for (size_t i = 0; i < std::size(cases); ++i)
        Prefs::SetFloat("f" + std::to_string(i), cases[i]);
    Prefs::Reload();
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(std::bit_cast<uint32_t>(Prefs::GetFloat("f" + std::to_string(i))),
                  std::bit_cast<uint32_t>(cases[i]))
            << i;
}

TEST_F(PrefsTest, IntsAndStringsComeBackExactly) {
    const int ints[] = {0, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    const std::string strings[] = {"", "привет", "quote \" back\\slash\nnew line",
                                   std::string("nul\0inside", 10), "\xff\xfe not UTF-8"};
    for (size_t i = 0; i < std::size(ints); ++i)
        Prefs::SetInt("i" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < std::size(strings); ++i)
        EXPECT_TRUE(Prefs::SetString("s" + std::to_string(i), strings[i]));
    Prefs::Reload();
    // The defaults 42 and "x" are not among the expected values, so a lost key cannot pass for a
    // stored 0 or empty string.
    for (size_t i = 0; i < std::size(ints); ++i)
        EXPECT_EQ(Prefs::GetInt("i" + std::to_string(i), 42), ints[i]);
    for (size_t i = 0; i < std::size(strings); ++i)
        EXPECT_EQ(Prefs::GetString("s" + std::to_string(i), "x"), strings[i]) << i;
}

TEST_F(PrefsTest, AKeyThatIsNotUtf8IsRefused) {
    // 0xC3 opens a two-byte UTF-8 sequence and its second byte is missing. Unlike a value whose
    // save fails, a refused one is not kept in memory either.
    EXPECT_FALSE(Prefs::SetInt("\xc3", 1));
    EXPECT_FALSE(Prefs::HasKey("\xc3"));
    EXPECT_EQ(log->lines().size(), 1u);
    EXPECT_TRUE(Prefs::SetInt("ok", 1));  // and the store goes on working
}

struct Damage {
    const char* name;
    std::string text;
};

class DamagedPrefsTest : public PrefsTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedPrefsTest, IsMovedAsideAndTheStoreStartsEmpty) {
    const std::string text = GetParam().text;
    writeRaw(text);
    Prefs::Reload();

    EXPECT_FALSE(Prefs::HasKey("DayReward"));
    // Some of the damaged texts contain a DayReward of 2; the default of -1 shows that nothing is
    // salvaged from them.
    EXPECT_EQ(Prefs::GetInt("DayReward", -1), -1);
    auto copies = damagedCopies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(readRaw(tmp / copies[0]), text);
    // The original has been moved, not copied, so the next Reload will not find the same damage
    // again.
    EXPECT_FALSE(std::filesystem::exists(tmp / "prefs.json"));
    // One line is logged for the damage, and the reads above add none.
    ASSERT_EQ(log->lines().size(), 1u);
    EXPECT_NE(log->lines()[0].find("damaged"), std::string::npos) << log->lines()[0];
    EXPECT_NE(log->lines()[0].find(copies[0]), std::string::npos) << log->lines()[0];

    // A fresh store is written beside the kept copy.
    EXPECT_TRUE(Prefs::SetInt("DayReward", 1));
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("DayReward"), 1);
    EXPECT_EQ(readRaw(tmp / copies[0]), text);
}

// The smallest useful valid file: a format version, and entries that each map one type name to a
// value. The "Torn" case is its first half, so being cut short is all that is wrong with it.
const std::string kGood = R"({"crumple-prefs": 1, "entries": {"DayReward": {"int": 2}}})";

// One bad entry condemns the whole file, and so does a newer version number. An existing but empty
// file counts as damaged, whereas a missing one is simply an empty store. The numeric limits are
// crossed narrowly: 2147483648 is one more than the largest 32-bit int, and 1e39 lies above the
// largest float, about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedPrefsTest,
    ::testing::Values(
        Damage{"NotJson", "DayReward=2"}, Damage{"Empty", ""},
        Damage{"Torn", kGood.substr(0, kGood.size() / 2)},
        Damage{"Binary", std::string("\0\x01\xff", 3)}, Damage{"Array", "[1, 2]"},
        Damage{"OtherFormat", R"({"DayReward": 2})"},
        Damage{"NewerVersion", R"({"crumple-prefs": 2, "entries": {}})"},
        Damage{"EntriesNotObject", R"({"crumple-prefs": 1, "entries": [1]})"},
        Damage{"UntypedValue", R"({"crumple-prefs": 1, "entries": {"DayReward": 2}})"},
        Damage{"UnknownType", R"({"crumple-prefs": 1, "entries": {"a": {"bool": true}}})"},
        Damage{"TwoTypes", R"({"crumple-prefs": 1, "entries": {"a": {"int": 1, "float": 1}}})"},
        Damage{"IntNotInteger", R"({"crumple-prefs": 1, "entries": {"a": {"int": 1.5}}})"},
        Damage{"IntTooLarge", R"({"crumple-prefs": 1, "entries": {"a": {"int": 2147483648}}})"},
        Damage{"FloatTooLarge", R"({"crumple-prefs": 1, "entries": {"a": {"float": 1e39}}})"},
        Damage{"StringNotString", R"({"crumple-prefs": 1, "entries": {"a": {"string": 3}}})"},
        Damage{"BadHex", R"({"crumple-prefs": 1, "entries": {"a": {"stringHex": "zz"}}})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsTest, AGoodFileWrittenByHandIsRead) {
    writeRaw(kGood);
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("DayReward"), 2);
    EXPECT_TRUE(damagedCopies().empty());
}

// The three reloads follow each other at once, so the copies' names must differ even when made at
// almost the same moment.
TEST_F(PrefsTest, AnEarlierDamagedCopyIsNeverOverwritten) {
    writeRaw("first damage");
    Prefs::Reload();
    writeRaw("second damage");
    Prefs::Reload();
    writeRaw("third damage");
    Prefs::Reload();

    auto copies = damagedCopies();
    ASSERT_EQ(copies.size(), 3u);
    std::set<std::string> kept;
    for (auto& c : copies)
        kept.insert(readRaw(tmp / c));
    // Comparing the contents as a set leaves the order of the copies open, while the count of
    // three rules out duplicates.
    EXPECT_EQ(kept, (std::set<std::string>{"first damage", "second damage", "third damage"}));
}

TEST_F(PrefsTest, AnUnreadableFileIsLeftInPlaceAndNotSavedOver) {
    // A directory under the file's name cannot be read as a file, even by root, which would get
    // past mere permissions.
    std::filesystem::create_directory(tmp / "prefs.json");
    std::ofstream(tmp / "prefs.json" / "inside") << "kept";
    Prefs::Reload();
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_EQ(log->lines().size(), 1u);

    // Since the contents could not be read, saving might destroy something of value; the setter
    // therefore returns false but still changes the value in memory.
    EXPECT_FALSE(Prefs::SetInt("a", 1));
    EXPECT_EQ(Prefs::GetInt("a"), 1);  // the game goes on with the value in memory
    EXPECT_EQ(readRaw(tmp / "prefs.json" / "inside"), "kept");
    EXPECT_TRUE(damagedCopies().empty());
}

TEST_F(PrefsTest, AFailedWriteIsReportedAndTheValueKeptInMemory) {
    std::ofstream(tmp / "plain") << "x";
    Prefs::Open(tmp / "plain" / "sub");  // its folder can never be created
    EXPECT_FALSE(Prefs::SetInt("levels", 4));
    EXPECT_EQ(Prefs::GetInt("levels"), 4);
    // Just one line in total means that Open reported nothing about the unusable folder; the
    // failed save did.
    ASSERT_EQ(log->lines().size(), 1u);
    EXPECT_NE(log->lines()[0].find("could not be saved"), std::string::npos) << log->lines()[0];
}

TEST_F(PrefsTest, FirstUseReadsTheDataFolder) {
    Prefs::Open(tmp.path());
    Prefs::SetInt("record", 900);

    // Once closed, the store is opened again by its next use, here FilePath, which takes the data
    // folder in force at that moment. SetPath must therefore come before that use.
    Prefs::Close();
    StorageTestFolder other;
    engine::DataFolder::SetPath(other.path());
    EXPECT_EQ(Prefs::FilePath(), other / "prefs.json");
    EXPECT_FALSE(Prefs::HasKey("record"));  // nothing in the new data folder
    EXPECT_TRUE(Prefs::SetInt("record", 5));
    EXPECT_TRUE(std::filesystem::exists(other / "prefs.json"));

    // Without closing first, the store would stay on the other folder and still answer 5.
    Prefs::Close();
    engine::DataFolder::SetPath(tmp.path());
    EXPECT_EQ(Prefs::GetInt("record"), 900);
}

}  // namespace
