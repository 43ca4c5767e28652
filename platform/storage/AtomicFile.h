#pragma once
// Whole-file writes that a crash or a full disk cannot tear: the new contents go to a
// temporary file next to the target, are flushed to the disk, and then replace the
// target in one rename. A reader sees either the old file or the new one, never a mix.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Replaces the file at path with data. On failure the old file (if any) is left whole,
// the temporary file is removed, false is returned and the reason goes to *error.
bool WriteFileAtomic(const std::filesystem::path& path, std::span<const uint8_t> data,
                     std::string* error = nullptr);
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view data,
                     std::string* error = nullptr);

// Removes from `folder` the temporary files of writes that never finished: those whose
// writing process has ended (killed mid-write). Another live process's write is left alone.
// The number removed.
size_t RemoveStaleTemporaries(const std::filesystem::path& folder);

// The whole file, or nullopt when it is missing or cannot be read (reason in *error).
std::optional<std::vector<uint8_t>> ReadFile(const std::filesystem::path& path,
                                             std::string* error = nullptr);

// Moves a file that cannot be used (a damaged save, a torn preference file) to
// "<file>.damaged-<UTC time stamp>", with "-1", "-2" ... when that name is taken, so an
// earlier copy is never overwritten and nothing is lost. The new name, or nullopt with the
// reason in *error.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                               std::string* error = nullptr);

}  // namespace engine
