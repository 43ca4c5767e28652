#pragma once
// The real-time clock as a dent reads it, at every vertex. Reading the engine's clock costs
// several times what a vertex does, so this clock hands out its last reading and reads the
// engine's clock again only once the ticker, a thread of the process, has ticked since:
// every kPrecision of real time. A look then costs one relaxed atomic load, and the reading
// lags the engine's clock by about kPrecision, 1/33 of a dent's time slice (more when the
// machine is so busy that the ticker waits for a core: a couple of milliseconds at worst,
// under heavy overload). The ticker runs while any such clock exists, and a little after;
// otherwise it sleeps. An engine on another clock than the system's steady clock (a test's
// manual clock) is read at every look.
#include <atomic>
#include <chrono>
#include <cstdint>

namespace engine {
class Engine;
}

namespace MeshDeformer {

class CoarseClock {
public:
    static constexpr std::chrono::microseconds kPrecision{250};
    // How long the ticker goes on after the last clock has gone.
    static constexpr std::chrono::milliseconds kLinger{500};

    // A clock of `engine`, read on the engine's thread: after the ticker's ticks on the
    // steady clock, at every look on any other.
    explicit CoarseClock(engine::Engine& engine);
    // A clock of `engine` that reads it again only after a tick of `ticks`, which whoever
    // counts them up keeps alive for as long as the clock (a test, tick by tick).
    CoarseClock(engine::Engine& engine, const std::atomic<uint32_t>& ticks);
    ~CoarseClock();
    CoarseClock(const CoarseClock&) = delete;
    CoarseClock& operator=(const CoarseClock&) = delete;

    // Real seconds since the engine started.
    double Now() {
        if (ticks_) {
            const uint32_t ticks = ticks_->load(std::memory_order_relaxed);
            if (ticks == seen_) return reading_;
            seen_ = ticks;
        }
        return reading_ = Read();
    }

private:
    class Ticker;
    static Ticker& TheTicker();
    static const std::atomic<uint32_t>* TickerTicks(engine::Engine& engine);
    double Read();

    engine::Engine& engine_;
    const std::atomic<uint32_t>* ticks_;  // none: the clock is read at every look
    const bool onTicker_;                 // counted among the ticker's clocks
    uint32_t seen_ = 0;                   // the tick of the last reading
    double reading_ = 0;
};

}  // namespace MeshDeformer
