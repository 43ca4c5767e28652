#include "content/levels/LevelToPlay.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "content/levels/LevelFile.h"
#include "platform/core/SharedState.h"
#include "platform/storage/DataFolder.h"
#include "profile/LevelEntry.h"

#ifndef CRUMPLE_LEVEL_DIR
#error "the build names the folder of the game's level files"
#endif

namespace content {

namespace {

std::optional<LevelDescription> chosen;

const engine::SharedState shared([] { chosen.reset(); });

}  // namespace

void LevelToPlay::Choose(LevelDescription level) {
    chosen = std::move(level);
    LevelEntry::mode = LevelEntry::Mode::Drive;
}

void LevelToPlay::ChooseTestGround() {
    chosen.reset();
    LevelEntry::mode = LevelEntry::Mode::Drive;
}

LevelDescription LevelToPlay::Get() {
    if (chosen) return *chosen;
    return LevelFile::Read(BuiltInFolder() / kTestGround, kTestGround);
}

std::filesystem::path LevelToPlay::BuiltInFolder() {
    return CRUMPLE_LEVEL_DIR;
}

std::filesystem::path LevelToPlay::PlayerFolder() {
    return engine::DataFolder::Resolve() / "levels";
}

std::vector<std::filesystem::path> LevelToPlay::PlayerFiles() {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (std::filesystem::directory_iterator it(PlayerFolder(), error), end; !error && it != end;
         it.increment(error))
        if (it->path().extension() == ".json" && it->is_regular_file(error))
            files.push_back(it->path());
    std::sort(files.begin(), files.end());
    return files;
}

std::string LevelToPlay::PlayerLabel(const std::filesystem::path& file) {
    return "levels/" + file.filename().string();
}

}  // namespace content
