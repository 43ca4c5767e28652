#pragma once
// What nobody waits for any more but may still take time to end: threads still finishing (a
// worker called off when its owner went, or one whose work is done) and large buffers whose
// freeing would cost a frame. Handing either over never waits and takes no lock; a thread of
// this owner joins the threads as they end and frees the buffers. The engine's shutdown waits
// for all of it, so no thread outlives the engine whose services it may still be using. One
// owner for the whole process.
#include <cstddef>
#include <memory>
#include <thread>
#include <utility>

namespace engine {

class BackgroundThreads {
public:
    // Takes the thread over; returns at once. Whatever it runs must be on its way to an end
    // (called off or finishing), as nothing else will stop it.
    static void Adopt(std::thread thread);
    // Takes `value` over and lets it go on the owner's thread; returns at once.
    template <class T>
    static void Release(T&& value) {
        Hand(std::make_unique<Held<std::decay_t<T>>>(std::forward<T>(value)));
    }
    // Waits until everything handed over so far has ended: threads joined, values let go.
    static void JoinAll();
    // Threads and values handed over and not yet done with.
    static size_t pending();

private:
    struct Parcel {
        virtual ~Parcel() = default;
    };
    template <class T>
    struct Held : Parcel {
        explicit Held(T v) : value(std::move(v)) {}
        T value;
    };
    class Owner;
    static Owner& TheOwner();
    static void Hand(std::unique_ptr<Parcel> parcel);
};

}  // namespace engine
