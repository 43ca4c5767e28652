#pragma once
// A web request in flight. Each isDone() moves the transfer on by what the sockets allow
// (curl's multi interface, no threads) and returns at once, so a routine on the main
// thread can wait for it frame by frame. Use one operation from one thread at a time.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/AsyncOperation.h"
#include "platform/net/WebResponse.h"

struct curl_slist;

namespace engine {

class WebRequest;

class WebRequestOperation : public AsyncOperation {
public:
    explicit WebRequestOperation(const WebRequest& request);
    ~WebRequestOperation() override;
    WebRequestOperation(const WebRequestOperation&) = delete;
    WebRequestOperation& operator=(const WebRequestOperation&) = delete;

    bool isDone() override;
    // The downloaded fraction of the body when its length is known, else 0; 1 once done.
    float progress() override;

    // Blocks until done (used by WebRequest::Send).
    void Wait();
    // Stops the transfer; the operation is done with WebError::Aborted.
    void Abort();

    // The result; complete once isDone() has returned true.
    const WebResponse& response() const { return response_; }
    uint64_t downloadedBytes() const { return response_.body.size(); }
    // Moves the body out of the finished response, leaving it empty.
    std::vector<uint8_t> TakeBody() { return std::move(response_.body); }
    // The length the answer announced, or 0 while it is not known.
    uint64_t expectedBytes() const { return dlTotal_ > 0 ? uint64_t(dlTotal_) : 0; }

private:
    struct Callbacks;  // curl calls back through these
    friend struct Callbacks;
    void fail(WebError kind, std::string text);
    void finish(int curlCode);
    void release();

    void* easy_ = nullptr;   // CURL*
    void* multi_ = nullptr;  // CURLM*
    ::curl_slist* requestHeaders_ = nullptr;
    bool done_ = false;
    bool tooLarge_ = false;
    size_t maxBody_ = 0;
    size_t headerBytes_ = 0;
    int64_t dlTotal_ = 0, dlNow_ = 0;
    long timeoutMs_ = 0;
    char errorText_[256] = {};
    WebResponse response_;
};

}  // namespace engine
