#pragma once
// Reading a car's stored look against the tables that show it. A save written elsewhere or
// a table made shorter may name an entry that is not there; that part of the look reads as
// none (one log line) and the rest of the car still shows.
#include <cstddef>
#include <optional>
#include <string_view>

class StoredLook {
public:
    // The entry `stored` names in a table of `count` entries, or nullopt for `none` and for
    // any number the table does not hold; the latter is logged, naming `what` and `car`.
    static std::optional<size_t> Entry(int stored, size_t count, int none, std::string_view what,
                                       int car);
};
