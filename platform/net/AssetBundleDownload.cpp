#include "platform/net/AssetBundleDownload.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Engine.h"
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
        fromCache_ = true;
        startLoad([cache = cache_, url = url_, version = version_](BundleFailure& failure) {
            auto bytes = cache.Read(url, version, kMaxBytes);
            if (!bytes) failure = {BundleError::Damaged, "it cannot be read or is too large"};
            return bytes;
        });
        return;
    }
    startTransfer();
}

AssetBundleDownload::~AssetBundleDownload() = default;

bool AssetBundleDownload::isDone() {
    if (done_) return true;
    if (web_ && web_->isDone()) finishTransfer();
    if (load_ && !load_->ready()) {
        const Engine* engine = Engine::currentOrNull();
        if (engine && engine->deterministic()) load_->Wait();
    }
    if (load_ && load_->ready()) finishLoad();
    return done_;
}

float AssetBundleDownload::progress() {
    if (isDone()) return 1.0f;
    if (!web_) return load_ && !fromCache_ ? 0.99f : 0.0f;
    const uint64_t expected = web_->expectedBytes();
    if (expected == 0) return 0.0f;
    // Short of 1 until the bundle has been read.
    return std::min(float(double(web_->downloadedBytes()) / double(expected)), 0.99f);
}

void AssetBundleDownload::Abort() {
    if (done_) return;
    if (web_) {
        web_->Abort();
        finishTransfer();
    }
    // A bundle being read is let go; the worker ends on its own.
    if (!done_) fail({BundleError::Aborted, "the download was dropped"});
}

void AssetBundleDownload::startTransfer() {
    web_ = WebRequest::Get(url_)
               .AllowFileUrls()
               .SetTimeout(options_.timeout)
               .SetMaxBodyBytes(kMaxBytes)
               .SendAsync();
    isDone();
}

void AssetBundleDownload::startLoad(BundleLoad::Fetch fetch) {
    BundleChecks checks{options_.templates, options_.materials, {}};
    if (!fromCache_)
        checks.keep = [cache = cache_, url = url_,
                       version = version_](std::span<const uint8_t> bytes) {
            std::string error;
            return cache.Store(url, version, bytes, &error) ? std::nullopt
                                                            : std::optional<std::string>(error);
        };
    load_ = std::make_unique<BundleLoad>(std::move(fetch), std::move(checks));
}

void AssetBundleDownload::finishTransfer() {
    if (BundleFailure f = fromWeb(web_->response(), options_.timeout)) {
        fail(std::move(f));
        return;
    }
    startLoad([body = web_->TakeBody()](BundleFailure&) mutable {
        return std::optional<std::vector<uint8_t>>(std::move(body));
    });
    web_.reset();
}

void AssetBundleDownload::finishLoad() {
    const std::unique_ptr<BundleLoad> load = std::move(load_);
    if (!load->bundle()) {
        if (!fromCache_) {
            fail(load->failure());
            return;
        }
        // A cache entry that cannot serve the request goes, and the bundle is fetched anew.
        cache_.Discard(url_, version_);
        Log("bundle cache: discarded " + cache_.EntryPath(url_, version_).filename().string() +
            " of " + url_ + ": " + load->failure().reason);
        fromCache_ = false;
        startTransfer();
        return;
    }
    if (load->keepError()) Log("bundle cache: cannot keep " + url_ + ": " + *load->keepError());
    bundle_ = load->bundle();
    done_ = true;
}

void AssetBundleDownload::fail(BundleFailure failure) {
    failure_ = {failure.kind, url_ + ": " + failure.reason};
    bundle_.reset();
    web_.reset();
    load_.reset();
    done_ = true;
}

}  // namespace engine
