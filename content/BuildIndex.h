#pragma once
// The game's scenes by build index, for the code that loads them: the names of the rows
// of the scene table (content/Scenes.cpp), which checks them. Scene registration and the
// buttons that load a scene name it through this map, never by a bare number.

namespace content {

struct BuildIndex {
    static constexpr int Garage = 0;     // the main menu and garage
    static constexpr int LevelHost = 1;  // the level host: the garage's level starts load it
};

}  // namespace content
