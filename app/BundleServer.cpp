#include "app/BundleServer.h"

#include <httplib.h>

#include <chrono>

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"

BundleServer::BundleServer(const std::filesystem::path& folder)
    : root_(std::filesystem::canonical(folder)), server_(std::make_unique<httplib::Server>()) {}

BundleServer::~BundleServer() {
    // Destroying a joinable std::thread terminates the program, and the loop uses server_, so it
    // has to end first.
    Stop();
}

std::optional<std::filesystem::path> BundleServer::Resolve(std::string_view requestPath) const {
    if (!requestPath.starts_with('/')) return std::nullopt;
    requestPath.remove_prefix(1);
    // The view is given its length, 2, because the NUL in it would end a plain C string.
    if (requestPath.empty() ||
        requestPath.find_first_of(std::string_view("\\\0", 2)) != std::string_view::npos)
        return std::nullopt;
    std::filesystem::path relative;
    // `<=` lets a trailing slash yield one more, empty part: "cars/" gives "cars", then "" at 5,
    // and is refused.
    for (size_t at = 0; at <= requestPath.size();) {
        const size_t end = std::min(requestPath.find('/', at), requestPath.size());
        const std::string_view part = requestPath.substr(at, end - at);
        if (part.empty() || part == "." || part == "..") return std::nullopt;
        relative /= std::string(part);
        at = end + 1;
    }
    std::error_code ec;
    const auto path = std::filesystem::canonical(root_ / relative, ec);
    if (ec || !std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    // Links are followed, so what they lead to must still lie inside the folder.
    const auto [inRoot, inPath] =
        std::mismatch(root_.begin(), root_.end(), path.begin(), path.end());
    // Whole components are compared: with root /srv/cars, /srv/cars2/a.glb differs at "cars2" and
    // is refused.
    if (inRoot != root_.end()) return std::nullopt;
    return path;
}

int BundleServer::Start(int port, std::string* error) {
    auto answer = [this](const httplib::Request& req, httplib::Response& res) {
        const auto file = Resolve(req.path);
        std::optional<std::vector<uint8_t>> bytes;
        if (file) bytes = engine::ReadFile(*file);
        if (!bytes) {
            res.status = 404;
            res.set_content("not found\n", "text/plain");
            return;
        }
        const char* type =
            file->extension() == ".glb" ? "model/gltf-binary" : "application/octet-stream";
        res.set_content(std::string(bytes->begin(), bytes->end()), type);
    };
    server_->Get(".*", answer);
    // A client that stalls is dropped after a second of silence, and there are workers
    // enough that a handful of stalled connections leaves room for real requests.
    server_->set_read_timeout(kReadTimeout);
    server_->set_write_timeout(kWriteTimeout);
    server_->set_keep_alive_timeout(kReadTimeout.count());
    server_->new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    if (log)
        server_->set_logger([this](const httplib::Request& req, const httplib::Response& res) {
            log(engine::Escaped(req.method, 16) + " " + engine::Escaped(req.path) + " " +
                std::to_string(res.status));
        });
    const bool bound = port == 0 ? (port = server_->bind_to_any_port("127.0.0.1")) > 0
                                 : server_->bind_to_port("127.0.0.1", port);
    if (!bound) {
        if (error) *error = "cannot listen on 127.0.0.1:" + std::to_string(port);
        return -1;
    }
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server_->is_running() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!server_->is_running()) {
        Stop();
        if (error) *error = "cannot serve on 127.0.0.1:" + std::to_string(port);
        return -1;
    }
    return port;
}

void BundleServer::Stop() {
    // Nothing to do before Start or after an earlier Stop, so the destructor may follow an
    // explicit call.
    if (!thread_.joinable()) return;
    server_->stop();
    thread_.join();
}
