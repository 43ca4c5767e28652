#include "profile/SaveManager.h"

#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/Objects.h"
#include "platform/core/SharedState.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Saving.h"
#include "profile/NewProfile.h"
#include "profile/PlayerDataCodec.h"
#include "profile/PlayerDataMembers.h"
#include "profile/ProfileRepair.h"

// Zero until the function given to SharedState below sets it to 12; that has to happen before a
// SaveManager is constructed, since the constructor passes it to NewProfile.
int SaveManager::nCar;
engine::Ref<SaveManager> SaveManager::instance;

namespace {

const engine::SharedState shared([] {
    SaveManager::nCar = 12;
    SaveManager::instance = nullptr;
});

namespace fs = std::filesystem;

template <class T>
void CopyOut(const T& field, T& member) {
    member = field;
}
template <class T>
void CopyOut(const std::vector<T>& field, std::optional<std::vector<T>>& member) {
    member = field;
}

template <class T>
void CopyIn(T& field, const T& member) {
    field = member;
}
// A component has no null arrays, so a null one becomes empty here and would be saved as empty
// from then on.
template <class T>
void CopyIn(std::vector<T>& field, const std::optional<std::vector<T>>& member) {
    field = member ? *member : std::vector<T>{};
}

}  // namespace

SaveManager::SaveManager() {
    NewProfile::Defaults(*this, nCar);
}

void SaveManager::OnCreate() {
    if (instance && instance.get() != this) {
        // A later garage load: the shared profile stays the one in use. This one only brings
        // up its own scene's garage, and goes with that scene; it leaves the file alone, which
        // the shared profile alone writes.
        engine::Log("lol");
        Start->SetActive(true);
        reward->SetActive(true);
        return;
    }
    instance = this;
    engine::KeepAcrossLoads(engine::Ref<engine::SceneObject>(sceneObject()));
    Load();
}

fs::path SaveManager::FilePath() {
    return engine::DataFolder::Path() / "playerInfo.dat";
}

void SaveManager::Load() {
    const fs::path path = FilePath();
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link counts as present and goes through
    // ReadSaveFile, not the quiet path for a missing file.
    const bool none = fs::symlink_status(path, ec).type() == fs::file_type::not_found;
    if (none || !ReadSaveFile(path)) firstStart();
    Start->SetActive(true);
    reward->SetActive(true);
}

bool SaveManager::ReadSaveFile(const fs::path& path) {
    std::string error;
    std::optional<PlayerData_Storage> record;
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (!ec && size > PlayerDataCodec::kMaxFileBytes) {
        error = "larger than any profile";
    } else if (auto bytes = engine::ReadFile(path, &error)) {
        auto result = PlayerDataCodec::Decode(*bytes);
        record = std::move(result.record);
        error = result.error;
    }
    // The unreadable file is moved away before returning false, because Load then calls
    // firstStart, which saves to this same path.
    if (!record) {
        std::string moveError;
        if (auto aside = engine::MoveAside(path, &moveError))
            engine::Log("Save file " + path.string() + " cannot be read (" + error +
                        "); moved it to " + aside->string() + " and started a new profile");
        else
            engine::Log("Save file " + path.string() + " cannot be read (" + error +
                        ") nor moved aside (" + moveError + "); started a new profile");
        return false;
    }

    // A profile that a new player's start never set up has no garage order: entry 1 is 0,
    // or there is no entry 1 at all.
    const bool neverSetUp =
        !record->OrderCars || record->OrderCars->size() < 2 || (*record->OrderCars)[1] == 0;
    // Arrays saved shorter than the game reads them are extended.
    ProfileRepair::RepairArrays(*record);
    // The OrderCars test had to come before the repair, which can lengthen a null or one-entry
    // array and so hide that the profile was never set up.
    FromRecord(*record);
    if (neverSetUp) firstStart();  // the rest of what was loaded stays
    return true;
}

void SaveManager::firstStart() {
    NewProfile::FirstStart(*this, nCar);
    Save();
}

void SaveManager::Save() {
    const fs::path path = FilePath();
    std::string error;
    if (!engine::Saving::Write(path, PlayerDataCodec::Encode(ToRecord()), &error))
        engine::Log("Save file " + path.string() + " could not be written (" + error + ")");
}

PlayerData_Storage SaveManager::ToRecord() const {
    PlayerData_Storage record;
    VisitPlayerDataMembers(*this, record, [](std::string_view, const auto& field, auto& member) {
        CopyOut(field, member);
    });
    return record;
}

void SaveManager::FromRecord(const PlayerData_Storage& record) {
    VisitPlayerDataMembers(*this, record, [](std::string_view, auto& field, const auto& member) {
        CopyIn(field, member);
    });
}
