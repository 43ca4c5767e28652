#pragma once
// "crumple bundle serve": the files of one folder over HTTP on 127.0.0.1 only, for trying
// remote bundle downloads. Only regular files inside the folder are served, and only to
// GET and HEAD: a path with "..", "." or empty parts, an absolute path, or one that a
// symbolic link leads out of the folder is answered 404, as is anything not a file.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace httplib {
class Server;
}

class BundleServer {
public:
    // How long a connection may stay silent while a request comes in, or while its answer
    // cannot be sent, before it is closed; and how many connections are served at once.
    static constexpr std::chrono::seconds kReadTimeout{1};
    static constexpr std::chrono::seconds kWriteTimeout{5};
    static constexpr size_t kWorkers = 32;

    // Throws std::filesystem::filesystem_error when the folder does not exist.
    explicit BundleServer(const std::filesystem::path& folder);
    ~BundleServer();
    BundleServer(const BundleServer&) = delete;
    BundleServer& operator=(const BundleServer&) = delete;

    // Called with one line per request ("GET /car.glb 200"), when set before Start.
    std::function<void(const std::string&)> log;

    // Listens on 127.0.0.1 and `port` (0: a free port) on a thread of its own. The port,
    // or -1 with the reason in *error.
    int Start(int port, std::string* error = nullptr);
    void Stop();

    // The file a (decoded) request path names, or nullopt when it names no regular file
    // inside the folder.
    std::optional<std::filesystem::path> Resolve(std::string_view requestPath) const;

private:
    std::filesystem::path root_;  // canonical
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
};
