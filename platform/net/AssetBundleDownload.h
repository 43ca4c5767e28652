#pragma once
// Fetching a bundle for a routine to co_await, with progress for a download indicator:
//
//   auto download = AssetBundleDownload::Start(url, carIndex, {.templates = {name + ".prefab"},
//                                                             .materials = {"ColorAuto"}});
//   while (!download->isDone()) {              // or simply: co_await *download;
//       label->text = "Downloading " + ... + " %";   // download->progress(): 0..1
//       co_await engine::NextFrame{};
//   }
//   if (!download->succeeded()) { engine::Log(... + download->failure().reason); co_return; }
//   auto bundle = download->bundle();          // every template and material asked for is in it
//
// A good copy in the cache (keyed by URL and version) is used without network; a cache
// entry that cannot serve the request (damaged, or lacking what is asked for) is
// discarded, with one log line, and the bundle is fetched again. Otherwise the bundle comes
// through WebRequest (http, https or file URLs), at most 64 MiB, and is read and checked
// in full before it counts as downloaded; only then is it written to the cache. Reading,
// checking and keeping happen on a worker thread (BundleLoad), so the operation is never
// done at once, a cached copy included: its frames only poll.
//
// Failure: the operation is done, succeeded() is false, bundle() is null and failure()
// holds one kind and one line of text beginning with the URL. The operation logs no
// failure itself, so the caller's one line is the only one. Nothing is made on failure:
// no bundle, no scene object, no cache entry.
//
// Dropping the operation (the routine that holds it stopped, its object destroyed) or
// Abort() ends the transfer cleanly and lets a bundle being read go; a later Start begins
// anew. Use it on one thread.
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/AsyncOperation.h"
#include "platform/net/AssetBundle.h"
#include "platform/net/BundleCache.h"
#include "platform/net/BundleError.h"
#include "platform/net/BundleLoad.h"

namespace engine {

class WebRequestOperation;

// What a download must bring, how long it may take, and where it is cached.
struct BundleDownloadOptions {
    // The whole transfer, connection included.
    std::chrono::milliseconds timeout{120000};
    // Root nodes the bundle must have ("Mustang.prefab"): else MissingTemplate.
    std::vector<std::string> templates;
    // Materials it must have ("ColorAuto"): else MissingMaterial.
    std::vector<std::string> materials;
    // Where the cache lives; the data folder's "bundles/" when not given.
    std::optional<std::filesystem::path> cacheFolder;
};

class AssetBundleDownload : public AsyncOperation {
public:
    static constexpr size_t kMaxBytes = size_t{64} << 20;

    // Starts at once: the cached copy is read, or the transfer begins.
    static std::shared_ptr<AssetBundleDownload> Start(std::string url, uint32_t version,
                                                      BundleDownloadOptions options = {});

    AssetBundleDownload(std::string url, uint32_t version, BundleDownloadOptions options);
    ~AssetBundleDownload() override;
    AssetBundleDownload(const AssetBundleDownload&) = delete;
    AssetBundleDownload& operator=(const AssetBundleDownload&) = delete;

    // Moves the transfer on; once it is complete, reads and checks the bundle.
    bool isDone() override;
    // The part of the bundle's bytes received, when their length is known (else 0); 1 once
    // done, whether it succeeded or not.
    float progress() override;
    // Drops the transfer: done, with an Aborted failure.
    void Abort();

    bool succeeded() const { return done_ && bundle_ != nullptr; }
    const BundleFailure& failure() const { return failure_; }
    // The bundle once succeeded, else null.
    const std::shared_ptr<AssetBundle>& bundle() const { return bundle_; }
    bool fromCache() const { return fromCache_; }
    const std::string& url() const { return url_; }

private:
    void startTransfer();
    void startLoad(BundleLoad::Fetch fetch);
    void finishTransfer();
    void finishLoad();
    void fail(BundleFailure failure);

    std::string url_;
    uint32_t version_;
    BundleDownloadOptions options_;
    BundleCache cache_;
    std::shared_ptr<WebRequestOperation> web_;
    std::unique_ptr<BundleLoad> load_;
    std::shared_ptr<AssetBundle> bundle_;
    BundleFailure failure_;
    bool done_ = false;
    bool fromCache_ = false;
};

}  // namespace engine
