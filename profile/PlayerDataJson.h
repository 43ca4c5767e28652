#pragma once
// The save record as JSON, for reading and editing a profile by hand: one object with
// the 39 members in saved order, arrays as arrays, null where null. Floats are written
// so that they read back to the same bits; NaN and the infinities, which JSON lacks, as
// the strings "NaN", "Infinity" and "-Infinity".
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "profile/PlayerDataResult.h"
#include "profile/PlayerData_Storage.h"

class PlayerDataJson {
public:
    static nlohmann::ordered_json ToJson(const PlayerData_Storage& record);
    // Every member is required, with its own JSON type; an unknown member is an error,
    // so that a misspelt name cannot go unnoticed.
    static PlayerDataResult FromJson(const nlohmann::ordered_json& json);

    // The JSON text, one member per line.
    static std::string ToText(const PlayerData_Storage& record);
    static PlayerDataResult FromText(std::string_view text);
};
