/*
 * Checks that RepairArrays brings a record's arrays up to the lengths of a new player's profile,
 * taking the added entries from that profile and keeping what was stored. The expected records are
 * built separately and compared member by member, so an unwanted change elsewhere fails too.
 */
#include "profile/ProfileRepair.h"

#include <gtest/gtest.h>

#include "PlayerDataTestSupport.h"

TEST(ProfileRepair, ShortAndNullArraysGrowToNewProfileLengths) {
    const PlayerData_Storage fresh = FirstStartPlayerData();
    PlayerData_Storage r = fresh;
    r.money = 5000;
    r.newPlayerName.reset();
    r.openCars = std::vector<bool>{false, true, true};
    r.numbers = std::vector<std::optional<std::string>>{"A1", std::nullopt, "B2", "0", "C3"};
    r.ColorDiskG = std::vector<float>{0.25f};
    r.OpenGun = std::vector<bool>{false, false};
    r.OrderCars.reset();
    r.recordDrift = std::vector<int32_t>{};

    ProfileRepair::RepairArrays(r);

    PlayerData_Storage expected = fresh;
    expected.money = 5000;
    expected.newPlayerName.reset();  // a null name is a name the game can hold
    expected.openCars = std::vector<bool>{false, true,  true,  false, false, false,
                                          false, false, false, false, false, false};
    // Entry 1 was saved as null and stays null, though a new profile has "0" there: repair fills
    // in what lies past the end, not nulls within the saved length. Entry 3 was saved as "0",
    // which the new profile holds already.
    auto plates = *fresh.numbers;
    plates[0] = "A1";
    plates[1].reset();
    plates[2] = "B2";
    plates[4] = "C3";
    expected.numbers = plates;
    (*expected.ColorDiskG)[0] = 0.25f;
    expected.OpenGun = std::vector<bool>(6, false);  // entry 0 was saved as not owned
    ExpectSameRecord(r, expected);
}

TEST(ProfileRepair, LongerArraysAndCompleteRecordsStayAsTheyAre) {
    PlayerData_Storage r = FirstStartPlayerData();
    r.openLevels->resize(40, true);
    // 150 plates are more than the 100 of a new profile; repair must not cut them.
    r.numbers->resize(150, std::string("9"));
    (*r.StickerAutoHood)[3] = 2;
    const PlayerData_Storage before = r;
    ProfileRepair::RepairArrays(r);
    ExpectSameRecord(r, before);
}

TEST(ProfileRepair, AnEmptyRecordBecomesTheNewProfilesArrays) {
    PlayerData_Storage r;  // what a stream without any members reads as
    ProfileRepair::RepairArrays(r);
    PlayerData_Storage expected = FirstStartPlayerData();
    expected.newPlayerName.reset();
    ExpectSameRecord(r, expected);
}
