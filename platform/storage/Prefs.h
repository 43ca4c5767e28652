#pragma once
// The preference store: a few named integers, floats and strings that outlive the
// process (the daily-reward series, the volume, the unlocked levels). Kept in one file,
// "prefs.json" in the data folder, rewritten atomically on every change and read back on
// first use. Each value keeps its type: reading a key as another type gives the default.
//
// A preference file that cannot be understood is never deleted: it is renamed to
// "prefs.json.damaged-<UTC time>" (with a further "-<n>" if that name is taken), the
// store starts empty and one log line says so. A file that exists but cannot be read at
// all is left where it is and nothing is saved over it until the next Reload.
//
// Safe to call from any thread; the game calls it from the main thread.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class Prefs {
public:
    static constexpr std::string_view kFileName = "prefs.json";

    static bool HasKey(std::string_view key);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");

    // Each change is in memory at once and written to the file before returning; the
    // result says whether the file now holds it (a failed write is also logged). Keys
    // and string values are bytes; keys must be valid UTF-8 (others are refused).
    static bool SetInt(std::string_view key, int value);
    static bool SetFloat(std::string_view key, float value);
    static bool SetString(std::string_view key, std::string_view value);
    static bool DeleteKey(std::string_view key);
    static bool DeleteAll();

    // Uses the preference file in folder from now on and reads it at once.
    static void Open(const std::filesystem::path& folder);
    // Forgets what is in memory and reads the file again (a restart, as the game sees
    // it): from the folder given to Open, else from the data folder as it resolves now.
    static void Reload();
    // Forgets what is in memory and any folder given to Open; the next use reads the
    // file in the data folder.
    static void Close();

    // The file the store reads and writes.
    static std::filesystem::path FilePath();
};

}  // namespace engine
