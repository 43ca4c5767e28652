#pragma once
// The game's scenes by build index, for the code that loads them: the names of the rows
// of the scene table (content/Scenes.cpp), which checks them. Scene registration and the
// buttons that load a scene name it through this map, never by a bare number.

namespace content {

struct BuildIndex {
    static constexpr int Garage = 0;     // the main menu and garage
    static constexpr int LevelHost = 1;  // the level host: the garage's level starts load it
    static constexpr int LevelList = 2;  // the level list, opened from the garage's choice
    // The level list's levels stand at consecutive build indices from FirstLevel, in list
    // order. Since the level host holds build index 1, the first of them cannot: this is the
    // one offset the unlock rule takes (every winning trigger gets it as firstLevelScene),
    // so winning entry k still opens entries 1 .. k + 1 and "levels" = N opens the first N.
    static constexpr int FirstLevel = 3;
    static constexpr int ListedLevels = 8;
    static constexpr int LastLevel = FirstLevel + ListedLevels - 1;
    static constexpr int XtremeMenu = LastLevel + 1;  // the Xtreme mode's car and level menu
    // The bus run's level chooser: its levels and its record run play in the level host.
    static constexpr int BusLevels = 12;
    // The gun mode: its garage of armed cars, and the arena the garage's chooser picked.
    static constexpr int GunGarage = 13;
    static constexpr int GunLevel = 14;

    static constexpr bool IsListedLevel(int buildIndex) {
        return buildIndex >= FirstLevel && buildIndex <= LastLevel;
    }
};

}  // namespace content
