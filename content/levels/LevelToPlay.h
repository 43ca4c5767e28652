#pragma once
// The level the level host builds next: one chosen before the host is loaded (a player's
// level file from the choice of drive, or `crumple --level FILE`), else the test ground.
// Levels shipped with the game are files in the build's levels folder; a player's are the
// *.json files in the data folder's levels/.
#include <filesystem>
#include <string>
#include <vector>

#include "content/levels/LevelDescription.h"

namespace content {

class LevelToPlay {
public:
    static constexpr const char* kTestGround = "test-ground.json";

    // The next level host builds this level, as a plain drive (LevelEntry).
    static void Choose(LevelDescription level);
    // The next level host builds the test ground, as a plain drive.
    static void ChooseTestGround();
    // The level chosen, or the test ground read from the game's levels folder; throws
    // LevelError when the game's own file is missing or damaged.
    static LevelDescription Get();

    // Where the game's own level files are.
    static std::filesystem::path BuiltInFolder();
    // The data folder's levels/.
    static std::filesystem::path PlayerFolder();
    // The player's level files there (*.json), by file name.
    static std::vector<std::filesystem::path> PlayerFiles();
    // How messages name a player's level file: levels/<file name>.
    static std::string PlayerLabel(const std::filesystem::path& file);
};

}  // namespace content
