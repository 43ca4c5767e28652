#include "platform/core/BackgroundThreads.h"

#include <atomic>
#include <cstdint>

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#endif

namespace engine {

// What is handed over forms a stack that a hand-over pushes onto with one atomic exchange and
// the joiner takes whole, so neither ever waits for the other. `arrivals_` counts the
// hand-overs: the joiner sleeps on it while the stack is empty.
class BackgroundThreads::Owner {
public:
    ~Owner() {
        // At exit: whatever is still handed over is done with, then the joiner ends.
        stopping_.store(true);
        arrivals_.fetch_add(1);
        arrivals_.notify_one();
        if (joiner_.joinable()) joiner_.join();
    }

    void Hand(std::thread thread, std::unique_ptr<Parcel> parcel) {
        auto* node = new Node{std::move(thread), std::move(parcel), head_.load()};
        pending_.fetch_add(1);
        while (!head_.compare_exchange_weak(node->next, node)) {
        }
        if (!started_.exchange(true)) joiner_ = std::thread([this] { Run(); });
        arrivals_.fetch_add(1);
        arrivals_.notify_one();
    }

    void JoinAll() {
        for (size_t left = pending_.load(); left != 0; left = pending_.load())
            pending_.wait(left);
    }

    size_t pending() const { return pending_.load(); }

private:
    struct Node {
        std::thread thread;  // or none
        std::unique_ptr<Parcel> parcel;
        Node* next;
    };

    void Run() {
#if defined(__linux__)
        // Woken by a hand-over, this thread must not take the core of the thread that handed
        // over (a frame, freeing a body's buffers would then wait for it): batch threads do
        // not preempt on waking.
        sched_param batch{};
        pthread_setschedparam(pthread_self(), SCHED_BATCH, &batch);
#endif
        for (;;) {
            const uint64_t seen = arrivals_.load();
            Node* taken = head_.exchange(nullptr);
            if (!taken) {
                if (stopping_.load()) return;
                arrivals_.wait(seen);  // until the next hand-over
                continue;
            }
            while (taken) {
                Node* next = taken->next;
                if (taken->thread.joinable()) taken->thread.join();
                delete taken;
                taken = next;
                pending_.fetch_sub(1);
                pending_.notify_all();
            }
        }
    }

    std::atomic<Node*> head_{nullptr};
    std::atomic<uint64_t> arrivals_{0};
    std::atomic<size_t> pending_{0};
    std::atomic<bool> started_{false};
    std::atomic<bool> stopping_{false};
    std::thread joiner_;
};

BackgroundThreads::Owner& BackgroundThreads::TheOwner() {
    static Owner owner;
    return owner;
}

void BackgroundThreads::Adopt(std::thread thread) {
    if (thread.joinable()) TheOwner().Hand(std::move(thread), nullptr);
}

void BackgroundThreads::Hand(std::unique_ptr<Parcel> parcel) {
    TheOwner().Hand(std::thread(), std::move(parcel));
}

void BackgroundThreads::JoinAll() {
    TheOwner().JoinAll();
}

size_t BackgroundThreads::pending() {
    return TheOwner().pending();
}

}  // namespace engine
