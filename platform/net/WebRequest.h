#pragma once
// An HTTP or HTTPS request (GET, HEAD, or POST with a body) on libcurl. Send() waits for the
// answer; SendAsync() returns an operation that a routine co_awaits: each poll moves the transfer
// on without blocking the frame, and the operation is done once the response is complete
// or has failed.
//
// Defaults: a 30 s time-out for the whole transfer, up to 5 redirects followed (http and
// https only), bodies up to 64 MiB. Only http:// and https:// addresses are fetched, and
// file:// addresses too where a request allows them (never as the target of a redirect).
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/WebRequestOperation.h"
#include "platform/net/WebResponse.h"

namespace engine {

class WebRequest {
public:
    enum class Method { Get, Head, Post };

    explicit WebRequest(std::string url, Method method = Method::Get);
    static WebRequest Get(std::string url) { return WebRequest(std::move(url), Method::Get); }
    static WebRequest Head(std::string url) { return WebRequest(std::move(url), Method::Head); }
    // Sends body with the given Content-Type.
    static WebRequest Post(std::string url, std::string body, std::string contentType);

    // The whole transfer, connection included; zero waits for ever.
    WebRequest& SetTimeout(std::chrono::milliseconds timeout);
    // A longer body fails with WebError::ResponseTooLarge and is dropped.
    WebRequest& SetMaxBodyBytes(size_t bytes);
    // Zero returns a redirect response as it is.
    WebRequest& SetMaxRedirects(int count);
    WebRequest& SetRequestHeader(std::string name, std::string value);
    // Lets the request read a local file named by a file:// address (bundles the build
    // wrote, a folder of test bundles). A file has no status: statusCode stays 0.
    WebRequest& AllowFileUrls(bool allow = true);

    const std::string& url() const { return url_; }
    Method method() const { return method_; }
    std::chrono::milliseconds timeout() const { return timeout_; }
    size_t maxBodyBytes() const { return maxBodyBytes_; }
    int maxRedirects() const { return maxRedirects_; }
    bool allowsFileUrls() const { return allowFileUrls_; }
    const std::string& body() const { return body_; }
    const std::vector<std::pair<std::string, std::string>>& requestHeaders() const {
        return headers_;
    }

    // Blocks the calling thread until the response is complete or the request fails.
    WebResponse Send() const;
    // Starts the transfer; poll the operation (or co_await it) on one thread.
    std::shared_ptr<WebRequestOperation> SendAsync() const;

private:
    std::string url_;
    Method method_;
    std::chrono::milliseconds timeout_{30000};
    size_t maxBodyBytes_ = size_t{64} << 20;
    int maxRedirects_ = 5;
    bool allowFileUrls_ = false;
    std::string body_;  // sent by a POST
    std::vector<std::pair<std::string, std::string>> headers_;
};

}  // namespace engine
