#pragma once
// Whether the game's progress reaches the data folder, and why not when it does not. Every
// write of progress (the save file, the preference store, the bundle cache) goes through
// Write: while writes are refused (another game holds the folder) nothing is written, and
// a write that fails (a read-only folder, a full disk) is remembered, so the player can be
// told. Safe to call from any thread.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class Saving {
public:
    // From now on, for the whole process, every write is refused with `why`; nullopt
    // allows writes again.
    static void Refuse(std::optional<std::string> why);

    // WriteFileAtomic, unless writes are refused. A failure's reason goes to *error and is
    // kept as the problem until a later write succeeds.
    static bool Write(const std::filesystem::path& path, std::span<const uint8_t> data,
                      std::string* error = nullptr);
    static bool Write(const std::filesystem::path& path, std::string_view data,
                      std::string* error = nullptr);

    // Why progress is not being saved: the refusal, else the last write's failure; nullopt
    // while every write goes through.
    static std::optional<std::string> Problem();
    // Tells of a problem found before any write (a folder that cannot be written at all).
    static void Report(std::string why);
};

}  // namespace engine
