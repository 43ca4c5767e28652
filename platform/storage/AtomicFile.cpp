#include "platform/storage/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>

#include "platform/core/Log.h"

namespace engine {
namespace {

std::string reason(const std::string& what, int err) {
    return what + ": " + std::strerror(err);
}

// Callers may pass a null error when they do not want the reason.
void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

constexpr std::string_view kTemporaryMark = ".tmp-";

// A name in the target's folder that no other writer (thread or process) picks:
// ".<target>.tmp-<pid>-<salt>-<count>".
std::filesystem::path temporaryName(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
    static const unsigned salt = std::random_device{}();
    std::string name = "." + target.filename().string() + std::string(kTemporaryMark) +
                       std::to_string(getpid()) + "-" + std::to_string(salt) + "-" +
                       std::to_string(counter++);
    return target.parent_path() / name;
}

// write() may take fewer bytes than asked: of 100000 it may accept 65536, and the next turn offers
// the other 34464. Empty data succeeds without a call.
bool writeAll(int fd, const uint8_t* data, size_t size, int& err) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            // A signal arrived before anything was written, so the same bytes are tried again.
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
    // A path such as "saves/" ends in a separator and has no file name to replace.
    if (path.filename().empty()) {
        setError(error, "cannot write " + path.string() + ": not a file name");
        return false;
    }
    std::filesystem::path folder = path.parent_path();
    // A bare file name has an empty parent, which open() would not accept when the folder is
    // flushed below.
    if (folder.empty()) folder = ".";

    std::filesystem::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = temporaryName(path);
        // O_EXCL refuses a name that already exists, so a leftover file is never written into;
        // only that case is worth another name. The target ends up with this mode, less the umask,
        // because the rename puts this very file in its place.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        setError(error, reason("cannot create a temporary file in " + folder.string(), errno));
        return false;
    }

    int err = 0;
    std::string failure;
    // The flush has to come before the rename, or a crash could leave the target's name on a file
    // whose contents never reached the disk.
    if (!writeAll(fd, data.data(), data.size(), err)) {
        failure = reason("cannot write " + temp.string(), err);
    } else if (::fsync(fd) != 0) {
        failure = reason("cannot flush " + temp.string(), errno);
    }
    // The descriptor is closed whatever happened before, but an earlier failure keeps its own
    // message.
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
    // Asking the descriptor rather than the path describes the very file that will be read, even
    // if the name is changed meanwhile.
    if (::fstat(fd, &st) != 0) {
        // Kept because close() may overwrite errno.
        int e = errno;
        ::close(fd);
        setError(error, reason("cannot read " + path.string(), e));
        return std::nullopt;
    }
    // Opening a folder for reading succeeds, so it has to be turned away here.
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        setError(error, "cannot read " + path.string() + ": not a regular file");
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    // The size only saves reallocations; the loop below goes by what read() returns, so a file
    // that grows or shrinks meanwhile still ends correctly.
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

namespace {
std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    // The stamp takes 16 characters and has a resolution of one second, so two files moved within
    // the same second need the numbered names in MoveAside.
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &tm);
    return text;
}
}  // namespace

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                               std::string* error) {
    auto fail = [&](std::string why) -> std::optional<std::filesystem::path> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    const std::string base = file.string() + ".damaged-" + UtcStamp();
    // The first try uses the plain name, later ones append "-1" up to "-999".
    for (int n = 0; n < 1000; ++n) {
        const std::filesystem::path aside = n == 0 ? base : base + "-" + std::to_string(n);
        // link() never replaces an existing name.
        if (::link(file.c_str(), aside.c_str()) == 0) {
            // The file has two names at this point. If the old one cannot be removed, the new one
            // is taken back, so a failure leaves the file where it was.
            if (::unlink(file.c_str()) != 0) {
                const std::string why = std::strerror(errno);
                ::unlink(aside.c_str());
                return fail(why);
            }
            return aside;
        }
        if (errno == EEXIST) continue;
        // No hard links here (or a folder in the file's place): check, then rename.
        std::error_code ec;
        // rename() would silently replace an existing file, hence the check. symlink_status does
        // not follow links, so a dangling link also counts as taken.
        if (std::filesystem::symlink_status(aside, ec).type() !=
            std::filesystem::file_type::not_found)
            continue;
        if (::rename(file.c_str(), aside.c_str()) == 0) return aside;
        return fail(std::strerror(errno));
    }
    return fail("no free name to move it to");
}

size_t RemoveStaleTemporaries(const std::filesystem::path& folder) {
    size_t removed = 0;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(folder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const size_t mark = name.rfind(kTemporaryMark);
        if (!name.starts_with('.') || mark == std::string::npos) continue;
        const char* digits = name.c_str() + mark + kTemporaryMark.size();
        char* end = nullptr;
        const long pid = std::strtol(digits, &end, 10);
        if (end == digits || *end != '-' || pid <= 0) continue;
        // A writer still running (this one included) may yet rename its file.
        if (pid == getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        std::error_code removeError;
        if (it->is_regular_file(removeError) && std::filesystem::remove(it->path(), removeError))
            ++removed;
    }
    return removed;
}

}  // namespace engine
