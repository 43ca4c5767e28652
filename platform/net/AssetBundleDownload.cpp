/*
 * Brings in one bundle, from the disk cache if possible and otherwise over the web, and reduces
 * each way of failing to a BundleFailure. The constructor tries the cache and starts a request
 * only if that does not serve; from then on isDone() must be polled, since it is what notices the
 * end of the transfer and runs finishTransfer(). Cached and downloaded bytes pass through the same
 * load() checks. Until done_ is set, web_ must hold the request, because the polling methods
 * dereference it unchecked.
 */
#include "platform/net/AssetBundleDownload.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Log.h"
#include "platform/net/WebRequest.h"

namespace engine {
namespace {

// Translates the outcome of the request; an empty failure means the body may be read as a bundle.
// Redirect statuses that reach this point count as errors, like 4xx and 5xx.
BundleFailure fromWeb(const WebResponse& response, std::chrono::milliseconds timeout) {
    switch (response.errorKind) {
        case WebError::None:
            break;
        case WebError::Timeout: {
            char seconds[32];
            // %g drops trailing zeros: 120000 ms reads "120" and 1500 ms reads "1.5".
            std::snprintf(seconds, sizeof seconds, "%g", double(timeout.count()) / 1000.0);
            return {BundleError::Timeout, std::string("no whole answer within ") + seconds + " s"};
        }
        case WebError::ResponseTooLarge:
            return {BundleError::TooLarge, "it is larger than 64 MiB"};
        case WebError::BadRequest:
            return {BundleError::BadAddress,
                    "the address cannot be fetched (" + response.error + ")"};
        case WebError::Aborted:
            return {BundleError::Aborted, "the download was dropped"};
        default:
            return {BundleError::NoAnswer, "no answer (" + response.error + ")"};
    }
    // A file has no status; a server's answer must be a success.
    if (response.statusCode != 0 && (response.statusCode < 200 || response.statusCode >= 300))
        return {BundleError::HttpError,
                "the server answered HTTP " + std::to_string(response.statusCode)};
    return {};
}

}  // namespace

std::shared_ptr<AssetBundleDownload> AssetBundleDownload::Start(std::string url, uint32_t version,
                                                                BundleDownloadOptions options) {
    return std::make_shared<AssetBundleDownload>(std::move(url), version, std::move(options));
}

AssetBundleDownload::AssetBundleDownload(std::string url, uint32_t version,
                                         BundleDownloadOptions options)
    : url_(std::move(url)),
      version_(version),
      options_(std::move(options)),
      cache_(options_.cacheFolder ? BundleCache(*options_.cacheFolder) : BundleCache()) {
    if (cache_.Has(url_, version_)) {
        const auto bytes = cache_.Read(url_, version_, kMaxBytes);
        // Kept local, so a bad cache entry costs a new fetch but does not show up in failure().
        const BundleFailure f =
            bytes ? load(*bytes)
                  : BundleFailure{BundleError::Damaged, "it cannot be read or is too large"};
        if (!f) {
            fromCache_ = done_ = true;
            return;
        }
        // Also reached when the entry is intact but lacks a requested template or material, as the
        // copy on the server may have changed.
        cache_.Discard(url_, version_);
        Log("bundle cache: discarded " + cache_.EntryPath(url_, version_).filename().string() +
            " of " + url_ + ": " + f.reason);
    }
    web_ = WebRequest::Get(url_)
               .AllowFileUrls()
               .SetTimeout(options_.timeout)
               .SetMaxBodyBytes(kMaxBytes)
               .SendAsync();
    // Polls once, so a request that has already finished completes the operation before the
    // constructor returns.
    isDone();
}

AssetBundleDownload::~AssetBundleDownload() = default;

bool AssetBundleDownload::isDone() {
    if (done_) return true;
    if (web_->isDone()) finishTransfer();
    return done_;
}

float AssetBundleDownload::progress() {
    // Must come first: the call may finish the transfer and reset web_, which is used below.
    if (isDone()) return 1.0f;
    const uint64_t expected = web_->expectedBytes();
    // A length of 0 means it is not known, and would divide by zero. With 8 of 32 MiB received the
    // result is 0.25; with all 32 it is held at 0.99.
    if (expected == 0) return 0.0f;
    // Short of 1 until the bundle has been read.
    return std::min(float(double(web_->downloadedBytes()) / double(expected)), 0.99f);
}

void AssetBundleDownload::Abort() {
    if (done_) return;
    web_->Abort();
    // Run at once, so the operation is already done when Abort() returns and not only at the next
    // poll.
    finishTransfer();
}

// Ends the operation one way or the other and must run only once, since it gives up web_. The
// response is a reference obtained from web_, so the request is released only after the last use
// of the body.
void AssetBundleDownload::finishTransfer() {
    const WebResponse& response = web_->response();
    if (BundleFailure f = fromWeb(response, options_.timeout)) {
        fail(std::move(f));
        return;
    }
    if (BundleFailure f = load(response.body)) {
        fail(std::move(f));
        return;
    }
    std::string error;
    // Storing comes after load(), so rejected bytes are not cached. A failed write is only logged,
    // because the bundle in memory is complete and the download still succeeds.
    if (!cache_.Store(url_, version_, response.body, &error))
        Log("bundle cache: cannot keep " + url_ + ": " + error);
    web_.reset();
    done_ = true;
}

void AssetBundleDownload::fail(BundleFailure failure) {
    // The URL is put in front here, so load() and fromWeb() give bare reasons.
    failure_ = {failure.kind, url_ + ": " + failure.reason};
    bundle_.reset();
    web_.reset();
    done_ = true;
}

// Parses the bytes and checks that everything asked for is there, stopping at the first missing
// name. bundle_ is assigned only after the last check, so a rejected bundle is not visible through
// bundle().
BundleFailure AssetBundleDownload::load(std::span<const uint8_t> bytes) {
    BundleFailure failure;
    auto bundle = AssetBundle::LoadFromMemory(bytes, &failure);
    if (!bundle) return failure;
    for (const std::string& name : options_.templates)
        if (!bundle->HasTemplate(name))
            return {BundleError::MissingTemplate, "it has no template \"" + name + "\""};
    for (const std::string& name : options_.materials)
        if (!bundle->HasMaterial(name))
            return {BundleError::MissingMaterial, "it has no material \"" + name + "\""};
    bundle_ = std::move(bundle);
    return {};
}

}  // namespace engine
