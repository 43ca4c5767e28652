#pragma once
// Things handed from any thread to one taker (the main thread) without a lock: any thread
// pushes, the taker takes everything pushed so far at once with one atomic exchange.
#include <algorithm>
#include <atomic>
#include <utility>
#include <vector>

namespace engine {

template <class T>
class HandOver {
public:
    HandOver() = default;
    HandOver(const HandOver&) = delete;
    HandOver& operator=(const HandOver&) = delete;
    ~HandOver() {
        Node* n = head_.load(std::memory_order_acquire);
        while (n) {
            Node* next = n->next;
            delete n;
            n = next;
        }
    }

    void Push(T value) {
        Node* n = new Node{std::move(value), head_.load(std::memory_order_relaxed)};
        while (!head_.compare_exchange_weak(n->next, n, std::memory_order_release,
                                            std::memory_order_relaxed)) {
        }
    }

    bool empty() const { return head_.load(std::memory_order_acquire) == nullptr; }

    // Everything pushed so far, oldest first.
    std::vector<T> TakeAll() {
        std::vector<T> out;
        Node* n = head_.exchange(nullptr, std::memory_order_acquire);
        while (n) {
            out.push_back(std::move(n->value));
            Node* next = n->next;
            delete n;
            n = next;
        }
        std::reverse(out.begin(), out.end());
        return out;
    }

private:
    struct Node {
        T value;
        Node* next;
    };
    std::atomic<Node*> head_{nullptr};
};

}  // namespace engine
