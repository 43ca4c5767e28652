#pragma once
// Level files: a LevelDescription as JSON (the format is content/levels/FORMAT.md). A level
// file is outside input: reading checks all of it, every field, range and reference, before
// anything is built, and throws one LevelError naming the file and the place.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "content/levels/LevelDescription.h"

namespace content {

class LevelFile {
public:
    static constexpr int kFormat = 1;             // the format this game reads and writes
    static constexpr size_t kMaxBytes = 1 << 20;  // a longer file is refused unread
    static constexpr size_t kMaxProps = 2000, kMaxPieces = 500;

    // The description in `text`; `file` names it in messages. Throws LevelError.
    static LevelDescription Parse(std::string_view text, const std::string& file);
    // Reads and parses the file; `label` names it in messages (default: the path).
    static LevelDescription Read(const std::filesystem::path& path, std::string label = {});
    // The description as a level file's text, every field written.
    static std::string Write(const LevelDescription& level);
};

}  // namespace content
