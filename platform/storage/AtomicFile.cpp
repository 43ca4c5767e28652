#include "platform/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <random>

#include "platform/core/Log.h"

namespace engine {
namespace {

std::string reason(const std::string& what, int err) {
    return what + ": " + std::strerror(err);
}

void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// A name in the target's folder that no other writer (thread or process) picks.
std::filesystem::path temporaryName(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
    static const unsigned salt = std::random_device{}();
    std::string name = "." + target.filename().string() + ".tmp-" + std::to_string(getpid()) + "-" +
                       std::to_string(salt) + "-" + std::to_string(counter++);
    return target.parent_path() / name;
}

bool writeAll(int fd, const uint8_t* data, size_t size, int& err) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool WriteFileAtomic(const std::filesystem::path& path, std::span<const uint8_t> data,
                     std::string* error) {
    if (path.filename().empty()) {
        setError(error, "cannot write " + path.string() + ": not a file name");
        return false;
    }
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";

    std::filesystem::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = temporaryName(path);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        setError(error, reason("cannot create a temporary file in " + folder.string(), errno));
        return false;
    }

    int err = 0;
    std::string failure;
    if (!writeAll(fd, data.data(), data.size(), err)) {
        failure = reason("cannot write " + temp.string(), err);
    } else if (::fsync(fd) != 0) {
        failure = reason("cannot flush " + temp.string(), errno);
    }
    if (::close(fd) != 0 && failure.empty())
        failure = reason("cannot close " + temp.string(), errno);
    if (failure.empty() && ::rename(temp.c_str(), path.c_str()) != 0)
        failure = reason("cannot replace " + path.string(), errno);
    if (!failure.empty()) {
        ::unlink(temp.c_str());
        setError(error, failure);
        return false;
    }

    // The rename is only durable once the folder itself is on the disk. The new contents
    // are in place by now, so a failure here is logged rather than reported as a lost
    // write; file systems that cannot sync a folder (EINVAL) need nothing.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        if (::fsync(dir) != 0 && errno != EINVAL && errno != EROFS)
            Log(reason("Folder " + folder.string() + " could not be flushed after writing " +
                           path.filename().string(),
                       errno));
        ::close(dir);
    }
    return true;
}

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view data, std::string* error) {
    return WriteFileAtomic(
        path, std::span(reinterpret_cast<const uint8_t*>(data.data()), data.size()), error);
}

std::optional<std::vector<uint8_t>> ReadFile(const std::filesystem::path& path,
                                             std::string* error) {
    // Non-blocking open so that a pipe in the file's place cannot hang the game.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        setError(error, reason("cannot open " + path.string(), errno));
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        int e = errno;
        ::close(fd);
        setError(error, reason("cannot read " + path.string(), e));
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        setError(error, "cannot read " + path.string() + ": not a regular file");
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<size_t>(st.st_size));
    uint8_t chunk[65536];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            int e = errno;
            ::close(fd);
            setError(error, reason("cannot read " + path.string(), e));
            return std::nullopt;
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    ::close(fd);
    return bytes;
}

}  // namespace engine
