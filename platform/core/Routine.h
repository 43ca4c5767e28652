#pragma once
// Step-wise routines as C++20 coroutines. A routine runs until it waits, and the frame
// loop resumes it once what it waits for has come, never earlier than the next frame:
//   co_await NextFrame{};  co_await WaitSeconds{2};  co_await WaitRealtime{0.5};
//   co_await WaitUntil{[&] { return ready; }};  co_await someAsyncOperation;
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace engine {

class AsyncOperation;

using RoutineId = uint64_t;

struct NextFrame {};
struct WaitSeconds {  // scaled time: a time scale of 0 holds the routine
    float seconds;
};
struct WaitRealtime {
    float seconds;
};
struct WaitUntil {
    std::function<bool()> condition;
};

struct RoutineWait {
    enum Kind { kNone, kFrame, kScaled, kRealtime, kCondition } kind = kNone;
    uint64_t frame = 0;  // the frame on which the wait began
    double until = 0;
    std::function<bool()> condition;

    bool Ready() const;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitSeconds w);
        std::suspend_always await_transform(WaitRealtime w);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(AsyncOperation& op);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = o.handle_;
            o.handle_ = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

}  // namespace engine
