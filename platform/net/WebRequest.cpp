#include "platform/net/WebRequest.h"

namespace engine {

WebRequest::WebRequest(std::string url, Method method) : url_(std::move(url)), method_(method) {}

WebRequest WebRequest::Post(std::string url, std::string body, std::string contentType) {
    WebRequest request(std::move(url), Method::Post);
    request.body_ = std::move(body);
    request.SetRequestHeader("Content-Type", std::move(contentType));
    return request;
}

// A negative time-out becomes zero, which means no limit, not instant failure.
WebRequest& WebRequest::SetTimeout(std::chrono::milliseconds timeout) {
    timeout_ =
        timeout < std::chrono::milliseconds::zero() ? std::chrono::milliseconds::zero() : timeout;
    return *this;
}

WebRequest& WebRequest::SetMaxBodyBytes(size_t bytes) {
    maxBodyBytes_ = bytes;
    return *this;
}

WebRequest& WebRequest::SetMaxRedirects(int count) {
    maxRedirects_ = count < 0 ? 0 : count;
    return *this;
}

WebRequest& WebRequest::SetRequestHeader(std::string name, std::string value) {
    headers_.emplace_back(std::move(name), std::move(value));
    return *this;
}

WebRequest& WebRequest::AllowFileUrls(bool allow) {
    allowFileUrls_ = allow;
    return *this;
}

WebResponse WebRequest::Send() const {
    auto op = SendAsync();
    op->Wait();
    return op->response();
}

// The operation takes what it needs from the request while it is constructed, so the request may
// be changed or destroyed afterwards.
std::shared_ptr<WebRequestOperation> WebRequest::SendAsync() const {
    return std::make_shared<WebRequestOperation>(*this);
}

}  // namespace engine
