#pragma once
// The save file's byte form: one PlayerData_Storage record in the .NET binary object
// format, written the way the game has always written it and read from any stream of
// that format that holds such a record.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "profile/PlayerDataResult.h"
#include "profile/PlayerData_Storage.h"

class PlayerDataCodec {
public:
    // Anything larger is not a save file of this game and is refused unread.
    static constexpr size_t kMaxFileBytes = 1024 * 1024;

    // Header, library, class record with member types, the member values, the arrays
    // in member order, end. Object ids in the order first met; a string met again is a
    // reference to its first id; runs of null plates are packed.
    static std::vector<uint8_t> Encode(const PlayerData_Storage& record);

    // Never throws on bad input. The stream's root must be a PlayerData_Storage record;
    // its members are found by name, in any order and written in any legal shape (in
    // place or apart, among records of other classes, which are skipped unless a member
    // points into them); what follows the end of the stream is ignored. Members the
    // stream lacks keep the value of a default-constructed record (0, false, null), and
    // extra members are skipped. Arrays come back as long as they were saved: short or
    // null ones are for ProfileRepair to extend.
    static PlayerDataResult Decode(std::span<const uint8_t> bytes);
};
