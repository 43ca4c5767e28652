#include "platform/net/BundleLoad.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

#include "platform/core/Log.h"

namespace engine {
namespace {

// The one thread that reads bundles, started on the first load and kept for the process:
// loads come one after another, and a thread that stays warm costs them nothing to start.
// It holds no engine state; at exit it finishes what is queued and ends.
class Worker {
public:
    static Worker& The() {
        static Worker worker;
        return worker;
    }

    void Queue(std::function<void()> job) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
            if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
        }
        wake_.notify_one();
    }

    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        if (thread_.joinable()) thread_.join();
    }

private:
    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            Linger(lock);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) return;
            std::function<void()> job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            job();
            job = nullptr;  // what the job holds goes here, on the worker
            lock.lock();
        }
    }

    // Loads often come in a row (the next car of a list, a cache entry fetched anew), and
    // waking a thread that sleeps costs about a tenth of a load. So for a moment after each
    // load the worker looks for the next one itself, giving way to any other thread, and
    // only then sleeps.
    void Linger(std::unique_lock<std::mutex>& lock) {
        const auto until = std::chrono::steady_clock::now() + kLinger;
        while (jobs_.empty() && !stopping_ && std::chrono::steady_clock::now() < until) {
            lock.unlock();
            std::this_thread::yield();
            lock.lock();
        }
    }
    static constexpr std::chrono::milliseconds kLinger{1};

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace

BundleLoad::BundleLoad(Fetch fetch, BundleChecks checks) : state_(std::make_shared<State>()) {
    Worker::The().Queue(
        [state = state_, fetch = std::move(fetch), checks = std::move(checks)]() mutable {
            try {
                Run(*state, fetch, checks);
            } catch (const std::exception& e) {  // out of memory, say: no bundle
                state->bundle.reset();
                state->failure = {BundleError::Damaged,
                                  "it cannot be read (" + Escaped(e.what()) + ")"};
            }
            state->ready.store(true, std::memory_order_release);
            state->ready.notify_all();
        });
}

void BundleLoad::Wait() const {
    state_->ready.wait(false, std::memory_order_acquire);
}

BundleLoad::~BundleLoad() {
    state_->dropped.store(true, std::memory_order_relaxed);
}

void BundleLoad::Run(State& state, const Fetch& fetch, const BundleChecks& checks) {
    const auto dropped = [&] { return state.dropped.load(std::memory_order_relaxed); };
    if (dropped()) return;
    BundleFailure failure;
    const std::optional<std::vector<uint8_t>> bytes = fetch(failure);
    if (!bytes) {
        state.failure = std::move(failure);
        return;
    }
    if (dropped()) return;
    auto bundle = AssetBundle::LoadFromMemory(*bytes, &failure);
    if (!bundle) {
        state.failure = std::move(failure);
        return;
    }
    for (const std::string& name : checks.templates)
        if (!bundle->HasTemplate(name)) {
            state.failure = {BundleError::MissingTemplate, "it has no template \"" + name + "\""};
            return;
        }
    for (const std::string& name : checks.materials)
        if (!bundle->HasMaterial(name)) {
            state.failure = {BundleError::MissingMaterial, "it has no material \"" + name + "\""};
            return;
        }
    if (dropped()) return;
    if (checks.keep) state.keepError = checks.keep(*bytes);
    state.bundle = std::move(bundle);
}

}  // namespace engine
