#pragma once
// The real-time clock as a dent reads it, at every vertex. Reading the engine's clock costs
// several times what a vertex does, so this clock hands out its last reading and reads the
// engine's clock again only once a ticker thread has marked that reading stale, every
// kPrecision of real time: a look costs one relaxed atomic load, and the reading lags the
// engine's clock by about kPrecision at most (1/33 of a dent's time slice). The ticker runs
// while someone reads, and a little after; otherwise it sleeps. An engine on another clock
// than the system's steady clock (a test's manual clock) is read at every look. One per
// engine, as its service.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

namespace engine {
class Engine;
}

namespace MeshDeformer {

class CoarseClock {
public:
    static constexpr std::chrono::microseconds kPrecision{250};
    // How long the ticker goes on after the last reader has gone.
    static constexpr std::chrono::milliseconds kLinger{500};

    explicit CoarseClock(engine::Engine& engine);
    ~CoarseClock();
    CoarseClock(const CoarseClock&) = delete;
    CoarseClock& operator=(const CoarseClock&) = delete;

    // Someone who reads the clock, on the engine's thread: the ticker ticks while one exists.
    class Reader {
    public:
        explicit Reader(CoarseClock& clock) : clock_(clock) { clock_.Enter(); }
        ~Reader() { clock_.Leave(); }
        Reader(const Reader&) = delete;
        Reader& operator=(const Reader&) = delete;

        // Real seconds since the engine started.
        double Now() {
            if (clock_.stale_.load(std::memory_order_relaxed)) clock_.Read();
            return clock_.reading_;
        }

    private:
        CoarseClock& clock_;
    };

private:
    void Enter();
    void Leave();
    void Read();
    void Tick();

    engine::Engine& engine_;
    const bool everyLook_;  // the engine's clock is not the steady clock: no ticker
    double reading_ = 0;
    std::atomic<bool> stale_{true};
    std::atomic<int> readers_{0};
    std::atomic<uint32_t> entries_{0};  // bumped by every Enter: the sleeping ticker wakes
    std::atomic<bool> stopping_{false};
    std::thread ticker_;
};

}  // namespace MeshDeformer
