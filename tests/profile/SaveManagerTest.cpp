#include "profile/SaveManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "profile/PlayerDataCodec.h"
#include "tests/profile/PlayerDataTestSupport.h"
#include "tests/profile/ProfileTestWorld.h"

using engine::Ref;
using engine::SceneManager;
using engine::SceneObject;

namespace {

struct SaveManagerTest : ::testing::Test, ProfileTestWorld {
    // Registers the garage without loading it: a test that wants the scene calls LoadSceneNow(0),
    // and the others make a profile on an object of their own.
    void SetUp() override { RegisterGarage(); }

    // Has to run before the profile is created, as the file is read when the profile comes up.
    void SaveRecord(const PlayerData_Storage& record) {
        WriteBytes(saveFile(), PlayerDataCodec::Encode(record));
    }
    // An unreadable file fails the test but still gives an empty record, so the comparison that
    // follows can run and report.
    PlayerData_Storage SavedRecord() {
        auto result = PlayerDataCodec::Decode(FileBytes(saveFile()));
        EXPECT_TRUE(result) << result.error;
        return result.record.value_or(PlayerData_Storage{});
    }
    // The names in the data folder that start with prefix.
    std::vector<std::string> NamesStartingWith(const std::string& prefix) {
        std::vector<std::string> out;
        for (auto& name : folder.names())
            if (name.starts_with(prefix)) out.push_back(name);
        return out;
    }
};

TEST_F(SaveManagerTest, FirstStartBuildsTheNewPlayersProfileAndSavesIt) {
    world.engine().LoadSceneNow(0);
    Ref<SaveManager> profile = SaveManager::instance;
    ASSERT_TRUE(profile);
    EXPECT_EQ(&profile->sceneObject(), SceneObject::Find("Profile").get());

    EXPECT_EQ(profile->openCars, (std::vector<bool>{true, false, false, false, false, false, false,
                                                    false, false, false, false, false}));
    EXPECT_EQ(profile->DownloadedCars, std::vector<bool>(12, true));
    for (int k = 0; k < 12; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(profile->OrderCars[k], k);
        EXPECT_EQ(profile->numbers[k], "0");
        EXPECT_EQ(profile->StickerAutoHood[k], 8);
        EXPECT_EQ(profile->StickerAutoGlass[k], 15);
        EXPECT_EQ(profile->ColorDiskR[k], 1.0f);
        EXPECT_EQ(profile->ColorDiskG[k], 1.0f);
        EXPECT_EQ(profile->ColorDiskB[k], 1.0f);
        EXPECT_EQ(profile->ColorAutoR[k], 0.0f);
    }
    // 100 plates, of which the first 12 are "0"; entry 12 is the first null.
    EXPECT_EQ(profile->numbers.size(), 100u);
    EXPECT_FALSE(profile->numbers[12].has_value());
    EXPECT_EQ(profile->FlashLights, std::vector<bool>(6, true));
    EXPECT_EQ(profile->recordDrift, std::vector<int>(12, 0));

    // The file is the one the game has always written for a new player.
    const auto expected = DotNetFirstStartFile();
    // Checked first, so a missing or shortened reference file is reported as such and not as a
    // wrong save.
    ASSERT_EQ(expected.size(), 2119u);
    EXPECT_EQ(FileBytes(saveFile()), expected);
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"playerInfo.dat"}));
    EXPECT_TRUE(world.log().lines().empty());

    // The garage comes up once the profile is in.
    EXPECT_TRUE(SceneObject::Find("Start"));
    EXPECT_TRUE(SceneObject::Find("Reward"));
}

TEST_F(SaveManagerTest, AProfileNeverSetUpGetsNewArraysAndKeepsTheRest) {
    struct Case {
        const char* name;
        std::optional<std::vector<int32_t>> order;
    };
    // Position 1 of the garage order tells a profile that was set up from one that was not. A
    // proper order has 1 there; here it is 0, or the array is too short or null, and all three
    // lead to the same rebuild.
    const Case cases[] = {
        {"garage order 0 at position 1", std::vector<int32_t>(12, 0)},
        {"garage order with one entry", std::vector<int32_t>{0}},
        {"no garage order", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Money, level, record and guns are to survive. The colour, car and sticker entries are
        // changed so that their return to a new profile's values can be seen.
        PlayerData_Storage old = FirstStartPlayerData();
        old.OrderCars = c.order;
        old.money = 5000;
        old.lvl = 7;
        old.record = 321;
        (*old.OpenGun)[3] = true;
        (*old.ColorAutoR)[2] = 0.5f;
        (*old.openCars)[4] = true;
        (*old.StickerAutoHood)[1] = 2;
        SaveRecord(old);

        world.Restart();
        Ref<SaveManager> profile = CreateProfile();
        EXPECT_EQ(profile->money, 5000);
        EXPECT_EQ(profile->lvl, 7);
        EXPECT_EQ(profile->record, 321);
        EXPECT_TRUE(profile->OpenGun[3]);
        EXPECT_EQ(profile->OrderCars[1], 1);
        EXPECT_EQ(profile->ColorAutoR[2], 0.0f);
        EXPECT_FALSE(profile->openCars[4]);
        EXPECT_EQ(profile->StickerAutoHood[1], 8);

        PlayerData_Storage expected = FirstStartPlayerData();
        expected.money = 5000;
        expected.lvl = 7;
        expected.record = 321;
        (*expected.OpenGun)[3] = true;
        // The rebuilt profile is also written back at once, without a call to Save.
        ExpectSameRecord(SavedRecord(), expected);
    }
}

TEST_F(SaveManagerTest, ASecondProfileLeavesTheSharedOneAndBringsUpItsOwnGarage) {
    world.engine().LoadSceneNow(0);
    Ref<SaveManager> shared = SaveManager::instance;
    ASSERT_TRUE(shared);
    shared->money = 1234;  // changed in play, not saved yet
    world.Frame();
    EXPECT_FALSE(world.log().Contains("lol"));

    Ref<SceneObject> oldStart = SceneObject::Find("Start");
    SceneManager::LoadScene(0);  // back to the garage from a level
    world.Frame();

    EXPECT_TRUE(world.log().Contains("lol"));
    EXPECT_EQ(SaveManager::instance, shared);
    EXPECT_EQ(shared->money, 1234);
    EXPECT_FALSE(oldStart);

    // The shared profile and the current garage's own: every earlier one went with its scene.
    auto profiles = [this] {
        std::vector<Ref<SaveManager>> out;
        for (auto& o : world.engine().objects())
            if (auto s = o->GetComponent<SaveManager>()) out.push_back(s);
        return out;
    };
    for (int trip = 1; trip <= 3; ++trip) {
        SCOPED_TRACE(trip);
        if (trip > 1) {
            SceneManager::LoadScene(0);
            world.Frame();
        }
        const auto alive = profiles();
        ASSERT_EQ(alive.size(), 2u);
        Ref<SaveManager> later = alive[0] == shared ? alive[1] : alive[0];
        EXPECT_TRUE(later->Start->activeInHierarchy());
        EXPECT_TRUE(later->reward->activeInHierarchy());
        EXPECT_NE(later->Start, shared->Start);
        EXPECT_EQ(SaveManager::instance, shared);
    }

    // A later one never writes the file: a file gone meanwhile is not replaced by a new
    // player's profile behind the shared one's back.
    std::filesystem::remove(saveFile());
    SceneManager::LoadScene(0);
    world.Frame();
    EXPECT_FALSE(std::filesystem::exists(saveFile()));
    EXPECT_EQ(shared->money, 1234);
}

TEST_F(SaveManagerTest, AFileThatCannotBeReadIsKeptAsideAndANewProfileStarts) {
    const std::vector<uint8_t> good = DotNetFirstStartFile();
    std::vector<uint8_t> foreign = good;
    {  // the same stream with a record of another class
        const std::string name = "PlayerData_Storage";
        auto at = std::search(foreign.begin(), foreign.end(), name.begin(), name.end());
        ASSERT_NE(at, foreign.end());
        // Only the last letter changes, so the name's length and everything after it still fit,
        // and the class name is the sole reason for refusal.
        at[name.size() - 1] = 'X';
    }
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // An empty file counts as damaged, not as missing, so it is set aside like the others. The
    // last case is one byte over the size limit.
    const Case cases[] = {
        {"empty", {}},
        {"cut off half way", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2)},
        {"garbage", std::vector<uint8_t>(300, 0xA5)},
        {"another class", foreign},
        {"larger than any profile", std::vector<uint8_t>(PlayerDataCodec::kMaxFileBytes + 1, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The prefix matches the save file and the copies set aside by earlier cases. With both
        // gone, the count of 1 below speaks for this case alone. The names are collected before
        // the first removal, so deleting does not disturb the loop.
        for (auto& name : NamesStartingWith("playerInfo.dat"))
            std::filesystem::remove(folder / name);
        WriteBytes(saveFile(), c.bytes);
        world.log().Clear();

        world.Restart();
        Ref<SaveManager> profile = CreateProfile();

        EXPECT_EQ(FileBytes(saveFile()), good);  // the new player's profile, saved
        EXPECT_EQ(profile->OrderCars[11], 11);
        EXPECT_TRUE(profile->Start->activeSelf());
        auto aside = NamesStartingWith("playerInfo.dat.damaged-");
        ASSERT_EQ(aside.size(), 1u);
        // The file set aside keeps its bytes unchanged, whatever was wrong with them.
        EXPECT_EQ(FileBytes(folder / aside[0]), c.bytes);
        auto lines = world.log().lines();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find("moved it to") != std::string::npos &&
                   line.find(aside[0]) != std::string::npos;
        }));
    }
}

TEST_F(SaveManagerTest, SaveFilesOfOtherLegalShapesLoadAndStayWhereTheyAre) {
    PlayerData_Storage played = FirstStartPlayerData();
    played.money = 4242;
    // The extra byte comes after the end record, where reading is already finished.
    std::vector<uint8_t> trailing = PlayerDataCodec::Encode(played);
    trailing.push_back(0);

    const std::vector<int32_t> order = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    // The array record stands directly where the member's value goes, instead of a reference to an
    // array that follows the profile. The members not declared are filled in on loading.
    StreamWriter inlineArray;
    inlineArray.Header(1)
        .Library(2)
        .Record(1, "PlayerData_Storage", {{"money", 0, 8}, {"OrderCars", 7, 8}})
        .I32(4242)
        .Ints(3, order)
        .End();
    // One note comes before the profile and another sits inside it. The inner one is a record of
    // kind 1: its own id 6, then id 4 of the earlier note, whose layout it reuses without
    // repeating names or types. Null is its text, and Ref(3) points ahead to the garage order
    // after the profile.
    StreamWriter otherClasses;
    otherClasses.Header(1)
        .Library(2)
        .Record(4, "Garage.Note", {{"text", 1}})
        .String(5, "hello")
        .Record(1, "PlayerData_Storage",
                {{"money", 0, 8}, {"note", 4, -1, "Garage.Note"}, {"OrderCars", 7, 8}})
        .I32(4242)
        .U8(1)  // a note of its own, written in place
        .I32(6)
        .I32(4)
        .Null()
        .Ref(3)
        .Ints(3, order)
        .End();

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"a saved profile and one byte more", trailing},
        {"the garage order written in place", inlineArray.bytes},
        {"records of another class beside and inside the profile", otherClasses.bytes},
        {"a whole profile in other shapes", TestDataFile("playerInfo-other-shapes.dat")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(saveFile(), c.bytes);
        world.log().Clear();

        world.Restart();
        Ref<SaveManager> profile = CreateProfile();

        EXPECT_EQ(profile->money, 4242);
        EXPECT_EQ(profile->OrderCars, std::vector<int>(order.begin(), order.end()));
        // A file wrongly taken as damaged would leave a second name here.
        EXPECT_EQ(folder.names(), (std::vector<std::string>{"playerInfo.dat"}));
        EXPECT_EQ(FileBytes(saveFile()), c.bytes);  // read, not rewritten
        EXPECT_TRUE(world.log().lines().empty());
    }
}

TEST_F(SaveManagerTest, TheNewProfileFollowsTheCatalogueSize) {
    SaveManager::nCar = 3;  // the next world starts with the game's own count again

    // The object stays inactive while the component is added, so the first start does not run by
    // itself and the arrays can be seen as they are before it.
    auto object = world.Create("Profile");
    object->SetActive(false);
    Ref<SaveManager> profile = object->AddComponent<SaveManager>();
    EXPECT_EQ(profile->openCars, std::vector<bool>(3, false));
    EXPECT_EQ(profile->Gun, std::vector<int>(3, 0));
    // recordDrift begins with 10 entries whatever the car count; the first start below brings it
    // to 3.
    EXPECT_EQ(profile->recordDrift, std::vector<int>(10, 0));

    profile->money = 77;  // kept by the first start
    profile->firstStart();
    // FirstStartPlayerData follows nCar as well, so the expected record is one for 3 cars.
    PlayerData_Storage expected = FirstStartPlayerData();
    EXPECT_EQ(expected.OrderCars, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(expected.recordDrift, std::vector<int32_t>(3, 0));
    expected.money = 77;
    ExpectSameRecord(profile->ToRecord(), expected);
    ExpectSameRecord(SavedRecord(), expected);
}

TEST_F(SaveManagerTest, DamagedFilesNeverReplaceEachOther) {
    // The contents differ, so a copy that was overwritten would be missed by name of its bytes.
    // Each round replaces the new profile that the round before had saved.
    const std::vector<std::vector<uint8_t>> damaged = {{1, 2, 3}, {4, 5}, {6}};
    for (const auto& bytes : damaged) {
        WriteBytes(saveFile(), bytes);
        world.Restart();
        CreateProfile();
    }
    // Within one second all three take the same time stamp; each keeps a name of its own.
    std::vector<std::vector<uint8_t>> kept;
    for (auto& name : NamesStartingWith("playerInfo.dat.damaged-"))
        kept.push_back(FileBytes(folder / name));
    EXPECT_THAT(kept, ::testing::UnorderedElementsAreArray(damaged));
}

TEST_F(SaveManagerTest, ShortArraysAreExtendedAndWhatTheyHeldStays) {
    PlayerData_Storage old = FirstStartPlayerData();
    // Entry 1 is false in a new profile, so finding it true shows that the saved value was kept.
    // The garage order is left intact, or the arrays would be rebuilt instead of extended.
    old.openCars = std::vector<bool>{true, true, false};
    old.Gun.reset();
    old.ColorAutoG = std::vector<float>{0.25f};
    SaveRecord(old);

    Ref<SaveManager> profile = CreateProfile();
    ASSERT_EQ(profile->openCars.size(), 12u);
    EXPECT_TRUE(profile->openCars[1]);
    EXPECT_FALSE(profile->openCars[11]);
    EXPECT_EQ(profile->Gun, std::vector<int>(12, 0));
    ASSERT_EQ(profile->ColorAutoG.size(), 12u);
    EXPECT_EQ(profile->ColorAutoG[0], 0.25f);
}

TEST_F(SaveManagerTest, EveryMemberGoesToTheFileAndComesBack) {
    PlayerData_Storage played = FirstStartPlayerData();
    // Feeds a different number to each use, so that two whole-number members exchanged on the way
    // would be noticed.
    int n = 1;
    VisitPlayerDataMembers(played, [&](std::string_view, auto& member) {
        using T = std::decay_t<decltype(member)>;
        // With n at 1, the first whole number becomes 101. Array entries take n / 4: for 5 that is
        // 1.25 in a float array, which is exact, and 1 in a whole-number array.
        if constexpr (std::is_same_v<T, int32_t>) {
            member = 100 + n++;
        } else if constexpr (std::is_same_v<T, bool>) {
            member = true;
        } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
            member = "Racer";
        } else {
            auto& items = *member;
            items.push_back(items.back());  // longer than a new profile's
            using Item = typename std::decay_t<decltype(items)>::value_type;
            if constexpr (std::is_same_v<Item, bool>)
                items[1] = !items[1];
            else if constexpr (std::is_same_v<Item, std::optional<std::string>>)
                items[1] = "AB123";
            else
                items[1] = static_cast<Item>(n++) / 4;
        }
    });
    // The loop has written other values to the name and to the order's position 1. The name goes
    // back to null to show that null survives, and the order gets its 1 back, without which the
    // profile would be rebuilt as never set up.
    played.newPlayerName.reset();
    (*played.OrderCars)[1] = 1;
    SaveRecord(played);

    Ref<SaveManager> profile = CreateProfile();
    ExpectSameRecord(profile->ToRecord(), played);
    EXPECT_FALSE(profile->newPlayerName.has_value());
    EXPECT_FALSE(profile->numbers[50].has_value());

    profile->money = 99;
    profile->Save();
    played.money = 99;
    // Only money differs from what was loaded, so a load followed by a save loses nothing, longer
    // arrays included.
    ExpectSameRecord(SavedRecord(), played);
}

}  // namespace
