#pragma once
// An HTTP server on 127.0.0.1 and a free port, serving one test's routes from its own
// threads. Slow routes wait on Hold(), which ends when the server is torn down, so no
// test waits for a handler longer than it needs.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

class LoopbackServer {
public:
    httplib::Server server;

    LoopbackServer() {
        // Requests to the loopback server never go through a proxy the environment names.
        setenv("no_proxy", "127.0.0.1", 1);
        setenv("NO_PROXY", "127.0.0.1", 1);
        server.set_read_timeout(std::chrono::seconds(1));
        server.set_write_timeout(std::chrono::seconds(1));
    }
    ~LoopbackServer() { Stop(); }

    // Call after the routes are in place.
    void Start() {
        port_ = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server.listen_after_bind(); });
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!server.is_running() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(server.is_running());
    }

    void Stop() {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        released.notify_all();
        if (thread_.joinable()) {
            server.stop();
            thread_.join();
        }
    }

    // Waits in a handler for at most max, or until the server stops.
    void Hold(std::chrono::milliseconds max) {
        std::unique_lock lock(mutex_);
        released.wait_for(lock, max, [this] { return released_; });
    }

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released;
    bool released_ = false;
};
