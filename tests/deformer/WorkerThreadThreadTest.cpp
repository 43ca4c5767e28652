// One request of a kind runs at a time, the newest waits, and only the newest is ever taken,
// whatever order the requests, their ends and the main thread's polls come in.
#include "deformer/WorkerThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/core/BackgroundThreads.h"
#include "platform/core/Log.h"

using MeshDeformer::WorkerThread;

namespace {

// Requests named by number that run until let go (ten seconds at most), noting what ran.
struct Requests {
    std::atomic<int> released{-1};  // requests up to this one may end
    std::atomic<int> ended{-1};     // the last one that ended
    std::vector<int> ran;           // written by the workers, one at a time
    std::atomic<int> running{0};

    WorkerThread<int>::Work Make(int number) {
        return [this, number](const WorkerThread<int>::Cancelled&) -> std::optional<int> {
            EXPECT_EQ(++running, 1);
            ran.push_back(number);
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (released < number && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            --running;
            ended = number;
            return number;
        };
    }
};

// Polls until a result comes (ten seconds at most).
std::optional<int> NextResult(WorkerThread<int>& worker) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (worker.running() + worker.waiting() > 0 && std::chrono::steady_clock::now() < deadline) {
        if (auto result = worker.TakeResult()) return result;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return std::nullopt;
}

}  // namespace

TEST(WorkerThread, OnlyTheNewestRequestRunsAfterTheOneRunningAndOnlyItIsTaken) {
    // Whether the running one ends before the newest requests come (with no poll between).
    for (const bool endsFirst : {false, true}) {
        SCOPED_TRACE(endsFirst);
        Requests requests;
        {
            WorkerThread<int> worker;
            worker.Start(requests.Make(1));
            worker.Start(requests.Make(2));  // waits
            if (endsFirst) {
                // Until the worker has handed its end over, not only until the work returned.
                requests.released = 1;
                while (!worker.finished())
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            worker.Start(requests.Make(3));
            EXPECT_EQ(worker.running() + worker.waiting(), endsFirst ? 1 : 2);
            requests.released = 3;
            EXPECT_EQ(NextResult(worker), 3);
            EXPECT_EQ(worker.running() + worker.waiting(), 0);
        }
        engine::BackgroundThreads::JoinAll();
        EXPECT_EQ(requests.ran, (std::vector<int>{1, 3}));
    }
}

TEST(WorkerThread, CallingEverythingOffTakesNothingAndRunsNothingMore) {
    Requests requests;
    {
        WorkerThread<int> worker;
        worker.Start(requests.Make(1));
        worker.Start(requests.Make(2));
        worker.CancelAll();
        EXPECT_EQ(worker.waiting(), 0);
        requests.released = 2;
        EXPECT_EQ(NextResult(worker), std::nullopt);
        EXPECT_EQ(worker.running(), 0);
    }
    engine::BackgroundThreads::JoinAll();
    EXPECT_EQ(requests.ran, (std::vector<int>{1}));
}

TEST(WorkerThread, GoingAwayWithARequestRunningReturnsAtOnce) {
    Requests requests;
    {
        WorkerThread<int> worker;
        worker.Start(requests.Make(1));
        while (requests.running == 0)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    EXPECT_EQ(requests.ended, -1);  // still held when the worker was gone
    EXPECT_GE(engine::BackgroundThreads::pending(), 1u);
    requests.released = 1;
    engine::BackgroundThreads::JoinAll();
    EXPECT_EQ(requests.ended, 1);
}

TEST(WorkerThread, AFailureIsLoggedOnceUnderItsNameWhenTheResultIsTaken) {
    auto log = std::make_shared<engine::CaptureLogSink>();
    engine::AddLogSink(log);
    {
        WorkerThread<int> worker;
        worker.SetName("Body: MeshDeformer::MeshDeformer.partition");
        worker.Start([](const WorkerThread<int>::Cancelled&) -> std::optional<int> {
            throw std::runtime_error("no memory for the chunks");
        });
        EXPECT_EQ(NextResult(worker), std::nullopt);
        EXPECT_EQ(worker.TakeResult(), std::nullopt);  // taken already: not logged again
    }
    engine::RemoveLogSink(log);
    EXPECT_EQ(log->lines(), (std::vector<std::string>{
                                "Body: MeshDeformer::MeshDeformer.partition: no memory for the "
                                "chunks"}));
}
