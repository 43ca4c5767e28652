#pragma once
// Work that finishes on a later frame (a web request, a bundle download). A routine can
// co_await one: it resumes on the first frame on which isDone() is true.

namespace engine {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    // Polled on the main thread once a frame while a routine waits; may advance the work.
    virtual bool isDone() = 0;
    // 0..1, for progress bars.
    virtual float progress() { return isDone() ? 1.0f : 0.0f; }
};

}  // namespace engine
