#include "deformer/CoarseClock.h"

#include "platform/core/Engine.h"

namespace MeshDeformer {

CoarseClock::CoarseClock(engine::Engine& engine)
    : engine_(engine), everyLook_(dynamic_cast<engine::SteadyClock*>(&engine.clock()) == nullptr) {}

CoarseClock::~CoarseClock() {
    stopping_.store(true);
    entries_.fetch_add(1);
    entries_.notify_one();
    if (ticker_.joinable()) ticker_.join();
}

void CoarseClock::Enter() {
    if (everyLook_) return;
    readers_.fetch_add(1);
    stale_.store(true, std::memory_order_relaxed);  // the last reading may be from long ago
    if (!ticker_.joinable()) ticker_ = std::thread([this] { Tick(); });
    entries_.fetch_add(1);
    entries_.notify_one();
}

void CoarseClock::Leave() {
    if (!everyLook_) readers_.fetch_sub(1);
}

void CoarseClock::Read() {
    // Marked fresh before reading: a tick in between only costs another reading.
    if (!everyLook_) stale_.store(false, std::memory_order_relaxed);
    reading_ = engine_.realtimeSinceStartup();
}

void CoarseClock::Tick() {
    using Steady = std::chrono::steady_clock;
    uint32_t seen = entries_.load();
    for (;;) {
        // Ticks while someone reads, and for kLinger after.
        Steady::time_point quietSince = Steady::now();
        while (!stopping_.load()) {
            std::this_thread::sleep_for(kPrecision);
            stale_.store(true, std::memory_order_relaxed);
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
        entries_.wait(seen);  // returns at once when someone entered since `seen`
    }
}

}  // namespace MeshDeformer
