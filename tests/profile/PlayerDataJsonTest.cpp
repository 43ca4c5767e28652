/*
 * Checks the JSON form of a player's profile: member order and nulls, the round trip through text,
 * and the refusal of input that does not fit. Records start from FirstStartPlayerData and go out
 * through ToJson or ToText; FromText gives back a result with either a record or an error text.
 * Apart from two short hand-written texts, the refusal cases change one member of a good record,
 * so the expected message has to come from that change.
 */
#include "profile/PlayerDataJson.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PlayerDataTestSupport.h"

using nlohmann::ordered_json;

TEST(PlayerDataJson, MembersInSavedOrderWithNulls) {
    PlayerData_Storage r = FirstStartPlayerData();
    r.newPlayerName.reset();
    r.Gun.reset();
    ordered_json j = PlayerDataJson::ToJson(r);
    ASSERT_EQ(j.size(), 39u);
    EXPECT_EQ(j.begin().key(), "money");
    EXPECT_EQ((--j.end()).key(), "lvl");
    std::vector<std::string> keys;
    for (const auto& [key, value] : j.items())
        keys.push_back(key);
    // The first, last and two middle positions pin the order without listing all 39 names.
    // ordered_json keeps insertion order, where the plain json type would sort by name.
    EXPECT_EQ(keys[10], "numbers");
    EXPECT_EQ(keys[25], "first");
    EXPECT_TRUE(j["newPlayerName"].is_null());
    EXPECT_TRUE(j["Gun"].is_null());
    EXPECT_EQ(j["numbers"][0], "0");
    // Entries 0 to 11 hold "0" in a new profile, so 12 is the first null one.
    EXPECT_TRUE(j["numbers"][12].is_null());
    EXPECT_EQ(j["OrderCars"][11], 11);
    EXPECT_EQ(j["ColorDiskR"][0], 1.0);
}

TEST(PlayerDataJson, TextReadsBackBitForBit) {
    PlayerData_Storage r = FirstStartPlayerData();
    r.newPlayerName = "Jörg \"the\" 🚗\n";
    r.money = std::numeric_limits<int32_t>::min();
    r.lvl = std::numeric_limits<int32_t>::max();
    const float floats[] = {0.1f,
                            1e-39f,  // subnormal
                            -0.0f, std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                            // its shortest text, read as a double, narrows to a neighbour
                            std::bit_cast<float>(0x15ae43fdu),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(), 0.3333333f, 16777216.0f};
    r.Tonirovka = std::vector<float>(std::begin(floats), std::end(floats));
    std::string text = PlayerDataJson::ToText(r);
    // 0.1f widened to a double would print as 0.10000000149011612, so this text shows that the
    // shortest digits of the float itself are written and that -0.0 keeps its sign.
    EXPECT_NE(text.find("\"Tonirovka\": [0.1,1e-39,-0.0,"), std::string::npos) << text;

    PlayerDataResult back = PlayerDataJson::FromText(text);
    ASSERT_TRUE(back) << back.error;
    ExpectSameRecord(*back.record, r);

    // NaN has no JSON number; it travels as a string.
    r.Tonirovka = std::vector<float>{std::numeric_limits<float>::quiet_NaN()};
    back = PlayerDataJson::FromText(PlayerDataJson::ToText(r));
    ASSERT_TRUE(back) << back.error;
    EXPECT_TRUE(std::isnan((*back.record->Tonirovka)[0]));
}

TEST(PlayerDataJson, WrongJsonIsRefusedWithOneLine) {
    const ordered_json good = PlayerDataJson::ToJson(FirstStartPlayerData());
    // Works on a copy, so the cases do not affect each other. A key that is not there yet, such as
    // 'monye', is appended as an extra member.
    auto with = [&](const char* key, ordered_json value) {
        ordered_json j = good;
        j[key] = std::move(value);
        return j.dump();
    };
    auto without = [&](const char* key) {
        ordered_json j = good;
        j.erase(key);
        return j.dump();
    };
    struct Case {
        std::string text;
        const char* says;
    };
    // 2147483648 and -2147483649 lie one step outside int32_t, and 1e39 is above the largest
    // float, about 3.4e38. Entry numbers in the messages count from 0, so {true, 0} fails at entry
    // 1.
    const Case cases[] = {
        {"{\"money\": ", "parse error"},
        {"[1, 2]", "not a JSON object"},
        {without("lvl"), "'lvl' is missing"},
        {with("monye", 5), "unknown member 'monye'"},
        {with("money", "5"), "'money' is not a whole number"},
        {with("money", 1.5), "'money' is not a whole number"},
        {with("money", 2147483648LL), "'money' is beyond the range"},
        {with("money", -2147483649LL), "'money' is beyond the range"},
        {with("first", 1), "'first' is not true or false"},
        {with("newPlayerName", 7), "'newPlayerName' is not a string or null"},
        {with("openCars", ordered_json::object()), "'openCars' is not an array or null"},
        {with("openCars", {true, 0}), "'openCars' entry 1 is not true or false"},
        {with("numbers", {"0", 3}), "'numbers' entry 1 is not a string or null"},
        {with("Gun", {1, nullptr}), "'Gun' entry 1 is not a whole number"},
        {with("Tonirovka", {1e39}), "'Tonirovka' entry 0 is beyond the range of a float"},
        {with("Tonirovka", {"nan"}), "'Tonirovka' entry 0 is not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        PlayerDataResult result = PlayerDataJson::FromText(c.text);
        ASSERT_FALSE(result);
        EXPECT_NE(result.error.find(c.says), std::string::npos) << result.error;
        EXPECT_EQ(result.error.find('\n'), std::string::npos) << result.error;
    }
}
