#pragma once
// The rule by which winning a level opens the next entries of the level list: the "levels"
// preference counts the usable entries and is only ever raised. Every trigger that wins a
// level runs it with the build index of the list's first level, which its scene sets.
#include <string_view>

class LevelUnlock {
public:
    // The preference that counts the usable entries of the level list.
    static constexpr std::string_view kKey = "levels";

    // Winning the active scene: with the list's first level at build index
    // `firstLevelScene`, the level in scene B is entry B - firstLevelScene, and winning it
    // makes the entries up to the one after it usable. A replay of an earlier level never
    // lowers the count. Unset (below 0), nothing is unlocked and an error is logged.
    static void Apply(int firstLevelScene, std::string_view who);
};
