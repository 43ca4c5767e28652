#pragma once
// A member of the player profile read by name, as the profile's JSON form holds it:
// "money", or one entry of an array, "openCars[3]".
#include <string_view>

#include <nlohmann/json.hpp>

#include "profile/PlayerData_Storage.h"

class ProfileField {
public:
    // The value of `field` in `profile`. An unknown member, or an index on a member that is
    // not an array, throws ScriptError; an entry that the array does not hold throws
    // ScriptFailure saying what the array holds.
    static nlohmann::ordered_json Read(const PlayerData_Storage& profile, std::string_view field);

    // `text` as a value: JSON where it reads as JSON (1000, true, null, [1,2], "text"),
    // otherwise the text itself as a string (Hello!).
    static nlohmann::ordered_json Parse(std::string_view text);

    // Whether two values are equal, numbers by value and compared at the precision of the
    // profile's floats when either is not whole.
    static bool Same(const nlohmann::ordered_json& a, const nlohmann::ordered_json& b);
};
