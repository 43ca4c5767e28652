#pragma once
// Reading a bundle off the main thread: a worker fetches the bytes (from the cache, or as
// they came over the network), reads and checks the whole file into an AssetBundle, and
// keeps a good downloaded copy in the cache. The main thread only polls ready() and takes
// the result, so no frame waits for a bundle to be read; scene objects are made later, on
// the main thread, by AssetBundle::LoadTemplate.
//
// Loads run one at a time on one worker thread kept for the process, which looks for the
// next load for a millisecond before it sleeps: loads often come in a row, and a sleeping
// thread is slow to wake. Dropped before it is ready, a load is let go without waiting: the
// worker skips what is left of it (reading, checking, keeping) and frees what it made.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/AssetBundle.h"
#include "platform/net/BundleError.h"

namespace engine {

// What a loaded bundle must hold, and what to do with its bytes once it does.
struct BundleChecks {
    std::vector<std::string> templates;  // root nodes it must have: else MissingTemplate
    std::vector<std::string> materials;  // materials it must have: else MissingMaterial
    // Run on the worker with the bytes of a good bundle; its answer, an error text or
    // nothing, comes back as keepError.
    std::function<std::optional<std::string>(std::span<const uint8_t>)> keep;
};

class BundleLoad {
public:
    // The bytes, or nullopt with the failure to report, as the worker first calls it.
    using Fetch = std::function<std::optional<std::vector<uint8_t>>(BundleFailure&)>;

    BundleLoad(Fetch fetch, BundleChecks checks);
    ~BundleLoad();
    BundleLoad(const BundleLoad&) = delete;
    BundleLoad& operator=(const BundleLoad&) = delete;

    // True once the worker is done; what follows is then fixed.
    bool ready() const { return state_->ready.load(std::memory_order_acquire); }
    // Blocks until ready: for runs that repeat exactly, where a bundle lands on the frame its
    // bytes came in, not on whichever frame the worker allows.
    void Wait() const;
    // The bundle, or null with the reason in failure().
    const std::shared_ptr<AssetBundle>& bundle() const { return state_->bundle; }
    const BundleFailure& failure() const { return state_->failure; }
    // Why keeping the bytes failed, when it did.
    const std::optional<std::string>& keepError() const { return state_->keepError; }

private:
    struct State {
        std::shared_ptr<AssetBundle> bundle;
        BundleFailure failure;
        std::optional<std::string> keepError;
        std::atomic<bool> ready{false};
        std::atomic<bool> dropped{false};
    };
    static void Run(State& state, const Fetch& fetch, const BundleChecks& checks);

    std::shared_ptr<State> state_;
};

}  // namespace engine
