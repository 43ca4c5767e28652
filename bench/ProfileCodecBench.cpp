// Encoding and decoding the save file of a new profile, against copying its bytes: the
// game saves the whole record after every change, so this is the cost of one change.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "profile/PlayerDataCodec.h"

namespace {

using Clock = std::chrono::steady_clock;

const std::vector<uint8_t>& File() {
    static const std::vector<uint8_t> bytes = PlayerDataCodec::Encode(FirstStartPlayerData());
    return bytes;
}

// Nanoseconds for one allocating copy of the file's bytes, measured once per run: the
// best of a few rounds, so that a cold start does not flatter the ratios.
double CopyNs() {
    static const double ns = [] {
        constexpr int kRounds = 100000;
        double best = 1e30;
        for (int round = 0; round < 5; ++round) {
            auto start = Clock::now();
            for (int i = 0; i < kRounds; ++i) {
                std::vector<uint8_t> copy = File();
                benchmark::DoNotOptimize(copy.data());
            }
            double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
            best = std::min(best, ns / kRounds);
        }
        return best;
    }();
    return ns;
}

template <class Op>
void Measure(benchmark::State& state, Op op) {
    double baseline = CopyNs();
    auto start = Clock::now();
    for (auto _ : state)
        op();
    double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count() /
                static_cast<double>(state.iterations());
    state.counters["ns_per_op"] = ns;
    state.counters["x_copy"] = ns / baseline;  // times one copy of the file's bytes
    state.counters["bytes"] = static_cast<double>(File().size());
}

void BM_CopyFileBytes(benchmark::State& state) {
    Measure(state, [] {
        std::vector<uint8_t> copy = File();
        benchmark::DoNotOptimize(copy.data());
    });
}

void BM_EncodeFirstStart(benchmark::State& state) {
    const PlayerData_Storage record = FirstStartPlayerData();
    Measure(state, [&] {
        std::vector<uint8_t> bytes = PlayerDataCodec::Encode(record);
        benchmark::DoNotOptimize(bytes.data());
    });
}

void BM_DecodeFirstStart(benchmark::State& state) {
    Measure(state, [] {
        PlayerDataResult result = PlayerDataCodec::Decode(File());
        benchmark::DoNotOptimize(result.record);
    });
}

}  // namespace

BENCHMARK(BM_CopyFileBytes);
BENCHMARK(BM_EncodeFirstStart);
BENCHMARK(BM_DecodeFirstStart);
