#pragma once
// The save record's members in their saved order, by name, for the code that reads and
// writes them one by one (the save-file codec, the JSON form).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "profile/PlayerData_Storage.h"

// What a member holds; the save file gives each kind its own member type.
enum class PlayerDataKind {
    Int32,
    Boolean,
    String,
    StringArray,
    BoolArray,
    Int32Array,
    FloatArray
};

template <class T>
constexpr PlayerDataKind PlayerDataKindOf();
template <>
constexpr PlayerDataKind PlayerDataKindOf<int32_t>() {
    return PlayerDataKind::Int32;
}
template <>
constexpr PlayerDataKind PlayerDataKindOf<bool>() {
    return PlayerDataKind::Boolean;
}
template <>
constexpr PlayerDataKind PlayerDataKindOf<std::optional<std::string>>() {
    return PlayerDataKind::String;
}
template <>
constexpr PlayerDataKind
PlayerDataKindOf<std::optional<std::vector<std::optional<std::string>>>>() {
    return PlayerDataKind::StringArray;
}
template <>
constexpr PlayerDataKind PlayerDataKindOf<std::optional<std::vector<bool>>>() {
    return PlayerDataKind::BoolArray;
}
template <>
constexpr PlayerDataKind PlayerDataKindOf<std::optional<std::vector<int32_t>>>() {
    return PlayerDataKind::Int32Array;
}
template <>
constexpr PlayerDataKind PlayerDataKindOf<std::optional<std::vector<float>>>() {
    return PlayerDataKind::FloatArray;
}

inline constexpr int kPlayerDataMemberCount = 39;

// The members in saved order, as X(name) for each.
// clang-format off
#define CRUMPLE_PLAYER_DATA_MEMBERS(X) \
    X(money) X(newPlayerName) X(openLevels) X(openCars) X(currentCar) X(TotalScore) X(nCars) \
    X(DownloadedCars) X(OrderCars) X(iWheelAuto) X(numbers) X(FlashLights) X(ColorAutoR) \
    X(ColorSalonR) X(ColorDiskR) X(ColorAutoG) X(ColorSalonG) X(ColorDiskG) X(ColorAutoB) \
    X(ColorSalonB) X(ColorDiskB) X(MetalicaAuto) X(StickerAutoHood) X(StickerAutoGlass) \
    X(recordDrift) X(first) X(PosPodveska) X(Tonirovka) X(recordDrift1) X(recordDrift2) \
    X(recordDrift3) X(record) X(Money) X(OpenCars) X(OpenGun) X(OpenRocket) X(Gun) \
    X(RocketsTypeAuto) X(lvl)
// clang-format on

// Calls visit(name, member) for each of the 39 members, in saved order. Record may be
// const or not.
template <class Record, class Visit>
void VisitPlayerDataMembers(Record& r, Visit&& visit) {
#define CRUMPLE_VISIT_MEMBER(m) visit(#m, r.m);
    CRUMPLE_PLAYER_DATA_MEMBERS(CRUMPLE_VISIT_MEMBER)
#undef CRUMPLE_VISIT_MEMBER
}

// Calls visit(name, a.member, b.member) for each member of two records.
template <class A, class B, class Visit>
void VisitPlayerDataMembers(A& a, B& b, Visit&& visit) {
#define CRUMPLE_VISIT_MEMBER(m) visit(#m, a.m, b.m);
    CRUMPLE_PLAYER_DATA_MEMBERS(CRUMPLE_VISIT_MEMBER)
#undef CRUMPLE_VISIT_MEMBER
}
