#pragma once
// The persistent data folder: the save file and the preference store live here.
// Chosen in this order: the folder given on the command line (--data-dir, through
// SetPath), $CRUMPLE_DATA_DIR, $XDG_DATA_HOME/crumple, $HOME/.local/share/crumple.
// Empty variables count as unset; a relative $XDG_DATA_HOME is ignored, as the XDG
// rules ask.
#include <filesystem>
#include <string>

namespace engine {

class DataFolder {
public:
    // The folder, created with its parents when missing. A folder that cannot be created
    // is logged; the path is returned all the same and the writes into it then fail.
    static std::filesystem::path Path();

    // The folder the rules above choose, without creating it.
    static std::filesystem::path Resolve();

    // Creates the chosen folder; false (and the reason in *error) when it cannot.
    static bool Ensure(std::string* error = nullptr);

    // The --data-dir folder; an empty path goes back to the environment's choice.
    static void SetPath(const std::filesystem::path& folder);
    static void ClearPath() { SetPath({}); }
};

}  // namespace engine
