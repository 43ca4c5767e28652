#pragma once
// Background work of a deformer (its partition, its collision bake). Every request runs on a
// thread of its own, and a newer request calls the older ones off. Threads cannot be killed:
// an older one stops at its next look at its flag, and whatever it still produces is thrown
// away, so only the newest request's result is ever taken. The main thread never waits and
// takes no lock: it asks for the newest result (an atomic flag says when it is there) and
// joins only threads that have said they are done. A copy is a fresh, idle worker (a copied
// deformer starts without work); going away calls everything off and joins every thread.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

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
    WorkerThread(const WorkerThread&) : WorkerThread() {}
    WorkerThread& operator=(const WorkerThread&) = delete;
    ~WorkerThread() { StopAndJoinAll(); }

    // Calls off whatever runs and starts `work` on a new thread.
    void Start(Work work) {
        CancelAll();
        auto task = std::make_unique<Task>();
        task->generation = ++generation_;
        Task* t = task.get();
        t->thread = std::thread([t, work = std::move(work), hook = hook_]() mutable {
            const Cancelled cancelled = [t] {
                return t->cancelled.load(std::memory_order_relaxed);
            };
            std::optional<Result> result;
            {
                // The work and what it holds (a copy of the positions) go before the flag.
                Work job = std::move(work);
                try {
                    result = job(cancelled);
                } catch (...) {
                    result.reset();
                }
            }
            if (hook) hook(cancelled);
            t->result = std::move(result);
            t->finished.store(true, std::memory_order_release);
        });
        tasks_.push_back(std::move(task));
    }

    // Calls off every request made so far: none of them will be taken.
    void CancelAll() {
        for (auto& t : tasks_)
            t->cancelled.store(true, std::memory_order_relaxed);
        ++generation_;
    }

    // The newest request's result, once, when it has finished; nothing while it runs, when it
    // produced nothing or was called off. Joins the threads that are done.
    std::optional<Result> TakeResult() {
        std::optional<Result> newest;
        std::erase_if(tasks_, [&](const std::unique_ptr<Task>& t) {
            if (!t->finished.load(std::memory_order_acquire)) return false;
            if (t->generation == generation_) newest = std::move(t->result);
            t->thread.join();  // it has only to return
            return true;
        });
        return newest;
    }

    // The newest request is still being worked on.
    bool busy() const {
        return !tasks_.empty() && tasks_.back()->generation == generation_ &&
               !tasks_.back()->finished.load(std::memory_order_acquire);
    }
    // Threads started and not yet joined, called-off ones included.
    size_t threadCount() const { return tasks_.size(); }

    // Waits for every thread after calling them off (only for going away).
    void StopAndJoinAll() {
        CancelAll();
        for (auto& t : tasks_)
            t->thread.join();
        tasks_.clear();
    }

    // Taken by the requests started after the call.
    void SetHandOverHook(HandOverHook hook) { hook_ = std::move(hook); }

private:
    struct Task {
        uint64_t generation = 0;
        std::atomic<bool> cancelled{false};
        std::atomic<bool> finished{false};
        std::optional<Result> result;  // written by the worker before `finished`
        std::thread thread;            // main thread only
    };

    std::vector<std::unique_ptr<Task>> tasks_;
    uint64_t generation_ = 0;
    HandOverHook hook_;
};

}  // namespace MeshDeformer
