#include "deformer/CoarseClock.h"

#include <thread>

#include "platform/core/Engine.h"

namespace MeshDeformer {

// Counts the clocks that exist, and ticks while there are any and for kLinger after.
class CoarseClock::Ticker {
public:
    ~Ticker() {
        stopping_.store(true);
        entries_.fetch_add(1);
        entries_.notify_one();
        if (thread_.joinable()) thread_.join();
    }

    void Enter() {
        readers_.fetch_add(1);
        if (!started_.exchange(true)) thread_ = std::thread([this] { Run(); });
        entries_.fetch_add(1);
        entries_.notify_one();
    }
    void Leave() { readers_.fetch_sub(1); }

    // Counted up every kPrecision while the ticker runs.
    std::atomic<uint32_t> ticks{0};

private:
    void Run() {
        using Steady = std::chrono::steady_clock;
        uint32_t seen = entries_.load();
        for (;;) {
            Steady::time_point quietSince = Steady::now();
            while (!stopping_.load()) {
                std::this_thread::sleep_for(kPrecision);
                ticks.fetch_add(1, std::memory_order_relaxed);
                const uint32_t entries = entries_.load();
                if (readers_.load() > 0 || entries != seen) {
                    seen = entries;
                    quietSince = Steady::now();
                } else if (Steady::now() - quietSince >= kLinger) {
                    break;
                }
            }
            // A `seen` that counts the destructor's entry was read after it set stopping_.
            if (stopping_.load()) return;
            entries_.wait(seen);  // returns at once when a clock was made since `seen`
        }
    }

    std::atomic<int> readers_{0};
    std::atomic<uint32_t> entries_{0};  // bumped by every Enter: the sleeping ticker wakes
    std::atomic<bool> started_{false};
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

CoarseClock::Ticker& CoarseClock::TheTicker() {
    static Ticker ticker;
    return ticker;
}

const std::atomic<uint32_t>* CoarseClock::TickerTicks(engine::Engine& engine) {
    if (!dynamic_cast<engine::SteadyClock*>(&engine.clock())) return nullptr;
    return &TheTicker().ticks;
}

CoarseClock::CoarseClock(engine::Engine& engine)
    : engine_(engine), ticks_(TickerTicks(engine)), onTicker_(ticks_ != nullptr) {
    if (!ticks_) return;
    seen_ = ticks_->load() - 1;  // the first look reads
    TheTicker().Enter();
}

CoarseClock::CoarseClock(engine::Engine& engine, const std::atomic<uint32_t>& ticks)
    : engine_(engine), ticks_(&ticks), onTicker_(false), seen_(ticks.load() - 1) {}

CoarseClock::~CoarseClock() {
    if (onTicker_) TheTicker().Leave();
}

double CoarseClock::Read() {
    return engine_.realtimeSinceStartup();
}

}  // namespace MeshDeformer
