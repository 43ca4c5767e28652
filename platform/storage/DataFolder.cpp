/*
 * Works out where persistent files go, trying the explicit folder, the environment, the home
 * folder and last the working directory. The answer is worked out anew on each call, so a changed
 * variable or SetPath shows at the next Resolve. Ensure adds creation to Resolve, and Path adds
 * logging to Ensure. The explicit folder is the only stored state, and one mutex guards it.
 */
#include "platform/storage/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"

namespace engine {
namespace {

// A function-local static is built on first use, so other static initialisers can call in here
// too.
std::mutex& folderMutex() {
    static std::mutex m;
    return m;
}

std::filesystem::path& explicitFolder() {
    static std::filesystem::path p;
    return p;
}

// An environment variable, or empty when unset or empty.
std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::filesystem::path homeFolder() {
    std::string home = env("HOME");
    if (!home.empty()) return home;
    // No $HOME (a service account, a bare container): the account's home from the
    // password database.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when there is no fixed limit; 16384 bytes are used then.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A zero result with a null found means that the account has no entry. pw_dir points into
    // buffer, so it is copied into the returned path before buffer goes.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && *found->pw_dir)
        return found->pw_dir;
    return {};
}

}  // namespace

// A store that Prefs has already loaded keeps its file until it is reloaded.
void DataFolder::SetPath(const std::filesystem::path& folder) {
    std::lock_guard lock(folderMutex());
    explicitFolder() = folder;
}

std::filesystem::path DataFolder::Resolve() {
    {
        std::lock_guard lock(folderMutex());
        // A relative folder is taken from the working directory at the time of this call.
        if (!explicitFolder().empty()) return std::filesystem::absolute(explicitFolder());
    }
    std::string own = env("CRUMPLE_DATA_DIR");
    if (!own.empty()) return std::filesystem::absolute(own);
    std::filesystem::path xdg = env("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.is_absolute()) return xdg / "crumple";
    std::filesystem::path home = homeFolder();
    if (!home.empty()) return home / ".local" / "share" / "crumple";
    // Nowhere else to go: next to where the game was started.
    return std::filesystem::absolute("crumple-data");
}

bool DataFolder::Ensure(std::string* error) {
    std::filesystem::path folder = Resolve();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The second test tells a usable folder from something else with that name; without an error
    // code the message blames a file in the way.
    if (!ec && std::filesystem::is_directory(folder, ec)) return true;
    if (error) {
        *error = "Data folder " + folder.string() + " cannot be created: " +
                 (ec ? ec.message() : std::string("a file of that name is in the way"));
    }
    return false;
}

std::filesystem::path DataFolder::Path() {
    std::string error;
    if (!Ensure(&error)) Log(error);
    return Resolve();
}

}  // namespace engine
