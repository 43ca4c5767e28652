#pragma once
// Makes a loaded save record safe to index: the game reads every array up to the length
// a new profile gives it, so a record saved by an older or damaged build is mended here.
#include "profile/PlayerData_Storage.h"

class ProfileRepair {
public:
    // Null arrays and arrays shorter than a new profile's are extended to that length
    // with the new profile's values; the entries they had stay, and longer arrays stay as
    // they are. A null player name is legitimate and stays null, as do null plates.
    static void RepairArrays(PlayerData_Storage& record);
};
