#pragma once
// A save record read from outside (a save file, a JSON text), or why it was refused.
#include <optional>
#include <string>

#include "profile/PlayerData_Storage.h"

struct PlayerDataResult {
    std::optional<PlayerData_Storage> record;  // set when the input was accepted
    std::string error;                         // one line, when it was refused

    explicit operator bool() const { return record.has_value(); }
};
