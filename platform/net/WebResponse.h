#pragma once
// What came back for a web request: the status, the headers of the last response (after
// any redirects), the body, and, when no whole response arrived, why.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class WebError {
    None,              // a whole response arrived (whatever its status)
    Timeout,           // the request took longer than its time-out
    ConnectionFailed,  // refused, unreachable, reset
    HostNotFound,      // the name did not resolve
    ResponseTooLarge,  // the body (or the headers) passed the request's limit
    TooManyRedirects,
    BadRequest,      // a malformed address, a scheme the request does not allow, or a
                     // request header with a line break
    FileUnreadable,  // a file:// address naming no file that can be read
    Aborted,
    Other,  // TLS and other transport failures; see the text
};

struct WebResponse {
    long statusCode = 0;                                       // 0 when no response arrived
    std::vector<std::pair<std::string, std::string>> headers;  // in the order received
    std::vector<uint8_t> body;                                 // empty after an error
    WebError errorKind = WebError::None;
    std::string error;  // empty exactly when errorKind is None

    // The first header of that name, compared without regard to case; nullopt if absent.
    std::optional<std::string> GetResponseHeader(std::string_view name) const;

    bool isNetworkError() const { return errorKind != WebError::None; }
    bool isHttpError() const { return !isNetworkError() && statusCode >= 400; }
    bool succeeded() const { return !isNetworkError() && statusCode >= 200 && statusCode < 300; }
    std::string text() const { return std::string(body.begin(), body.end()); }
};

}  // namespace engine
