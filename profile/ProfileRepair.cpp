/*
 * Walks the loaded record and a first-start record side by side and lets overload resolution pick
 * which members are arrays to lengthen.
 */
#include "profile/ProfileRepair.h"

#include "profile/PlayerDataMembers.h"

namespace {

template <class T>
void Extend(std::optional<std::vector<T>>& array, const std::optional<std::vector<T>>& fresh) {
    if (!fresh) return;
    if (!array) {
        array = fresh;
        return;
    }
    // With 10 saved entries against 12 fresh ones, fresh entries 10 and 11 are appended.
    for (size_t i = array->size(); i < fresh->size(); ++i)
        array->push_back((*fresh)[i]);
}

template <class T>
void Extend(T&, const T&) {}  // not an array

}  // namespace

void ProfileRepair::RepairArrays(PlayerData_Storage& record) {
    const PlayerData_Storage fresh = FirstStartPlayerData();  // for the catalogue as it is now
    VisitPlayerDataMembers(record, fresh, [](std::string_view, auto& member, const auto& first) {
        Extend(member, first);
    });
}
