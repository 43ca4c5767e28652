#include "platform/net/WebRequestOperation.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

#include "platform/net/WebRequest.h"

namespace engine {
namespace {

// Headers of one response beyond this are a hostile or broken server.
constexpr size_t kMaxHeaderBytes = size_t{1} << 20;

// Operations may be constructed on several threads, and curl's global set-up should run once,
// before any handle is made.
void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// A line break inside a name or value would start another header line, and a null would cut the
// text short where it is passed to curl as a C string.
bool hasLineBreak(const std::string& s) {
    return s.find_first_of("\r\n") != std::string::npos || s.find('\0') != std::string::npos;
}

// curl delivers header lines with their line ending, so " text/html\r\n" becomes "text/html"; text
// of blanks alone becomes empty.
std::string trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(b, e - b + 1));
}

}  // namespace

struct WebRequestOperation::Callbacks {
    static size_t body(char* data, size_t size, size_t count, void* self) {
        auto* op = static_cast<WebRequestOperation*>(self);
        size_t n = size * count;
        // The right side is the room left, clamped so that the unsigned subtraction cannot wrap.
        // With a limit of 100 and 90 bytes held, a chunk of 10 fits and one of 11 stops the
        // transfer.
        if (n > op->maxBody_ - std::min(op->maxBody_, op->response_.body.size())) {
            op->tooLarge_ = true;
            return 0;  // curl stops the transfer
        }
        op->response_.body.insert(op->response_.body.end(), data, data + n);
        return n;
    }

    static size_t header(char* data, size_t size, size_t count, void* self) {
        auto* op = static_cast<WebRequestOperation*>(self);
        size_t n = size * count;
        std::string_view line(data, n);
        if (line.starts_with("HTTP/")) {
            // A new response (after a redirect or an interim 100): only the last one counts.
            op->response_.headers.clear();
            op->headerBytes_ = 0;
        }
        op->headerBytes_ += n;
        if (op->headerBytes_ > kMaxHeaderBytes) {
            // Returning fewer bytes than were given makes curl end with CURLE_WRITE_ERROR; the
            // flag tells finish() that a limit was the cause.
            op->tooLarge_ = true;
            return 0;
        }
        // Splits at the first colon, so "X: 1:2" gives "X" and "1:2". The blank line that ends the
        // headers has no colon and is left out.
        size_t colon = line.find(':');
        if (colon != std::string_view::npos && !line.starts_with("HTTP/"))
            op->response_.headers.emplace_back(trim(line.substr(0, colon)),
                                               trim(line.substr(colon + 1)));
        return n;
    }

    static int progress(void* self, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t, curl_off_t) {
        auto* op = static_cast<WebRequestOperation*>(self);
        op->dlTotal_ = dlTotal;
        op->dlNow_ = dlNow;
        // Any other value could make curl abort the transfer.
        return 0;
    }
};

WebRequestOperation::WebRequestOperation(const WebRequest& request) {
    initialiseCurlOnce();
    maxBody_ = request.maxBodyBytes();
    timeoutMs_ = static_cast<long>(request.timeout().count());

    for (const auto& [name, value] : request.requestHeaders()) {
        if (name.empty() || hasLineBreak(name) || hasLineBreak(value) ||
            name.find(':') != std::string::npos) {
            fail(WebError::BadRequest, "request header \"" + trim(name) + "\" is malformed");
            return;
        }
    }

    easy_ = curl_easy_init();
    multi_ = curl_multi_init();
    if (!easy_ || !multi_) {
        fail(WebError::Other, "the transfer could not be set up");
        return;
    }
    curl_easy_setopt(easy_, CURLOPT_URL, request.url().c_str());
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR,
                     request.allowsFileUrls() ? "http,https,file" : "http,https");
    curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorText_);
    curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, timeoutMs_);
    curl_easy_setopt(easy_, CURLOPT_USERAGENT, "Crumple");
    curl_easy_setopt(easy_, CURLOPT_ACCEPT_ENCODING, "");  // whatever curl can decode
    if (request.maxRedirects() > 0) {
        curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, static_cast<long>(request.maxRedirects()));
    }
    if (request.method() == WebRequest::Method::Head) {
        curl_easy_setopt(easy_, CURLOPT_NOBODY, 1L);
    } else {
        if (request.method() == WebRequest::Method::Post) {
            curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(request.body().size()));
            curl_easy_setopt(easy_, CURLOPT_COPYPOSTFIELDS, request.body().c_str());
        }
        // Refuses at once a body whose announced length is too long; bodies without a
        // length are counted as they arrive (onBody).
        curl_easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBody_));
    }
    for (const auto& [name, value] : request.requestHeaders()) {
        std::string line = name + (value.empty() ? ";" : ": " + value);
        requestHeaders_ = curl_slist_append(requestHeaders_, line.c_str());
    }
    if (requestHeaders_) curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, requestHeaders_);
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &Callbacks::body);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &Callbacks::header);
    curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy_, CURLOPT_XFERINFOFUNCTION, &Callbacks::progress);
    curl_easy_setopt(easy_, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(easy_, CURLOPT_NOPROGRESS, 0L);

    if (curl_multi_add_handle(multi_, easy_) != CURLM_OK) {
        fail(WebError::Other, "the transfer could not be started");
        return;
    }
    isDone();  // starts resolving and connecting at once
}

WebRequestOperation::~WebRequestOperation() {
    release();
}

// The easy handle leaves the multi handle before either is cleaned up, and the header list is
// freed last because curl uses it without copying it. The pointers are cleared so that the
// destructor can call this again after finish() or fail().
void WebRequestOperation::release() {
    if (multi_ && easy_) curl_multi_remove_handle(multi_, easy_);
    if (easy_) curl_easy_cleanup(easy_);
    if (multi_) curl_multi_cleanup(multi_);
    if (requestHeaders_) curl_slist_free_all(requestHeaders_);
    easy_ = multi_ = nullptr;
    requestHeaders_ = nullptr;
}

// Drives the transfer as well as reporting on it. Once done it returns early, because the handles
// are gone by then.
bool WebRequestOperation::isDone() {
    if (done_) return true;
    int running = 0;
    CURLMcode mc = curl_multi_perform(multi_, &running);
    if (mc != CURLM_OK) {
        fail(WebError::Other, curl_multi_strerror(mc));
        return true;
    }
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &queued)) {
        if (msg->msg == CURLMSG_DONE && msg->easy_handle == easy_) {
            // The result is passed by value because finish() releases the handles, and the message
            // does not outlive them; hence the return straight after.
            finish(msg->data.result);
            return true;
        }
    }
    return false;
}

// Polls first, so the fraction is current and a call may itself complete the transfer. An unknown
// length gives 0 until the end.
float WebRequestOperation::progress() {
    if (isDone()) return 1.0f;
    if (dlTotal_ <= 0) return 0.0f;
    return std::clamp(static_cast<float>(dlNow_) / static_cast<float>(dlTotal_), 0.0f, 1.0f);
}

// Sleeps until a socket is ready or 100 ms have passed, then polls again, so waiting does not
// spin.
void WebRequestOperation::Wait() {
    while (!isDone())
        curl_multi_poll(multi_, nullptr, 0, 100, nullptr);
}

void WebRequestOperation::Abort() {
    if (!done_) fail(WebError::Aborted, "the request was aborted");
}

// Drops a partly received body and its memory, but leaves any status and headers already stored.
void WebRequestOperation::fail(WebError kind, std::string text) {
    response_.errorKind = kind;
    response_.error = std::move(text);
    response_.body.clear();
    response_.body.shrink_to_fit();
    done_ = true;
    release();
}

void WebRequestOperation::finish(int curlCode) {
    auto code = static_cast<CURLcode>(curlCode);
    long status = 0;
    // Must be read before release() destroys the easy handle.
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    response_.statusCode = status;
    if (code == CURLE_OK) {
        done_ = true;
        release();
        return;
    }
    std::string text = curl_easy_strerror(code);
    if (errorText_[0]) text += std::string(": ") + errorText_;
    WebError kind = WebError::Other;
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            kind = WebError::Timeout;
            break;
        case CURLE_COULDNT_CONNECT:
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_PARTIAL_FILE:
            kind = WebError::ConnectionFailed;
            break;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            kind = WebError::HostNotFound;
            break;
        case CURLE_FILESIZE_EXCEEDED:
            kind = WebError::ResponseTooLarge;
            break;
        case CURLE_WRITE_ERROR:
            // Both callbacks report a passed limit as a write error, so only tooLarge_ separates
            // that case from other write failures.
            kind = tooLarge_ ? WebError::ResponseTooLarge : WebError::Other;
            break;
        case CURLE_FILE_COULDNT_READ_FILE:
            kind = WebError::FileUnreadable;
            break;
        case CURLE_TOO_MANY_REDIRECTS:
            kind = WebError::TooManyRedirects;
            break;
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
            kind = WebError::BadRequest;
            break;
        default:
            break;
    }
    if (kind == WebError::ResponseTooLarge)
        text = "the response is larger than " + std::to_string(maxBody_) + " bytes";
    fail(kind, std::move(text));
}

}  // namespace engine
