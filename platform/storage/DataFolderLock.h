#pragma once
// An advisory lock on the data folder (flock on its "crumple.lock"), held while the object
// lives, so that a second game on the same folder knows it is not alone and writes nothing
// over the first one's progress. The lock goes with the process, however it ends.
#include <filesystem>
#include <string>

namespace engine {

class DataFolderLock {
public:
    static constexpr const char* kFileName = "crumple.lock";

    enum class State {
        Held,        // this game holds the folder
        InUse,       // another game holds it
        Unavailable  // no lock can be had (a folder that cannot be written); see why()
    };

    // Takes the lock on `folder` without waiting.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State state() const { return state_; }
    // What went wrong, for InUse and Unavailable.
    const std::string& why() const { return why_; }

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
    std::string why_;
};

}  // namespace engine
