#pragma once
// Background work of a deformer (its partition, its collision bake). At most one request
// runs, on a thread of its own, and at most one waits: the newest. A newer request calls off
// the running one (threads cannot be killed: it stops at its next look at its flag, and
// whatever it still produces is thrown away) and takes the waiting one's place; it starts
// once the running one has ended. The main thread never waits and takes no lock: it polls
// (an atomic flag says when the running request is done), takes the newest request's result,
// starts the waiting one, and hands every thread it is done with to BackgroundThreads to be
// joined. Going away calls everything off and hands the running thread over the same way.
// Work that fails (throws) produces nothing; the main thread logs why, once, when it takes
// the result, under the worker's name.
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "platform/core/BackgroundThreads.h"
#include "platform/core/Engine.h"

namespace MeshDeformer {

template <class Result>
class WorkerThread {
public:
    using Cancelled = std::function<bool()>;
    // Runs on the worker; answers nothing when it was called off or failed.
    using Work = std::function<std::optional<Result>(const Cancelled&)>;
    // For tests: runs on the worker once its work is done, before the result is handed over.
    using HandOverHook = std::function<void(const Cancelled&)>;

    WorkerThread() = default;
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;
    ~WorkerThread() {
        CancelAll();
        Release();
    }

    // Runs `work` now if nothing runs, else calls off what runs and keeps `work` waiting in
    // place of any older waiting request.
    void Start(Work work) {
        ++generation_;
        if (running_ && !running_->finished.load(std::memory_order_acquire)) {
            running_->cancelled.store(true, std::memory_order_relaxed);
            waiting_ = std::move(work);
            return;
        }
        // What the finished one left, and a request waiting for it, are older than this one.
        Release();
        waiting_ = nullptr;
        Launch(std::move(work));
    }

    // Calls off every request made so far: none of them will be taken.
    void CancelAll() {
        ++generation_;
        if (running_) running_->cancelled.store(true, std::memory_order_relaxed);
        waiting_ = nullptr;
    }

    // The newest request's result, once, when it has finished; nothing while it runs, when it
    // produced nothing or was called off. A finished request makes way for the waiting one.
    std::optional<Result> TakeResult() {
        if (!running_ || !running_->finished.load(std::memory_order_acquire)) return std::nullopt;
        if (auto error = running_->error)
            engine::Engine::Guard(name_, [&] { std::rethrow_exception(error); });
        std::optional<Result> result;
        if (running_->generation == generation_) result = std::move(running_->result);
        Release();
        if (waiting_) Launch(std::exchange(waiting_, nullptr));
        return result;
    }

    // Requests running (0 or 1) and waiting (0 or 1).
    int running() const { return running_ ? 1 : 0; }
    // Whether the running request has finished, its result waiting to be taken.
    bool finished() const {
        return running_ && running_->finished.load(std::memory_order_acquire);
    }
    int waiting() const { return waiting_ ? 1 : 0; }

    // Taken by the requests started after the call.
    void SetHandOverHook(HandOverHook hook) { hook_ = std::move(hook); }
    // What a failure's log line names ("<object>: <Component>.<work>").
    void SetName(std::string name) { name_ = std::move(name); }

private:
    struct Task {
        explicit Task(uint64_t generation) : generation(generation) {}
        const uint64_t generation;
        std::atomic<bool> cancelled{false};
        std::atomic<bool> finished{false};
        std::optional<Result> result;  // written by the worker before `finished`
        std::exception_ptr error;      // likewise
    };

    void Launch(Work work) {
        auto task = std::make_shared<Task>(generation_);
        thread_ = std::thread([task, work = std::move(work), hook = hook_]() mutable {
            const Cancelled cancelled = [&t = *task] {
                return t.cancelled.load(std::memory_order_relaxed);
            };
            std::optional<Result> result;
            {
                // The work and what it holds (a copy of the positions) go before the flag.
                Work job = std::move(work);
                try {
                    result = job(cancelled);
                } catch (...) {
                    result.reset();
                    task->error = std::current_exception();
                }
            }
            if (hook) hook(cancelled);
            task->result = std::move(result);
            task->finished.store(true, std::memory_order_release);
        });
        running_ = std::move(task);
    }

    // Lets go of the running request's thread, finished or called off.
    void Release() {
        if (thread_.joinable()) engine::BackgroundThreads::Adopt(std::move(thread_));
        running_.reset();
    }

    std::shared_ptr<Task> running_;  // shared with its thread
    std::thread thread_;             // main thread only
    Work waiting_;
    uint64_t generation_ = 0;  // of the newest request
    HandOverHook hook_;
    std::string name_ = "background work";
};

}  // namespace MeshDeformer
