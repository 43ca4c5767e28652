#pragma once
// Run-time state of a component that a copy must not share: worker threads, links into
// the physics world, caches, counters of work in flight. A copy of a Fresh<T> is a new,
// value-initialised T, and assigning one leaves the target's own state alone, so a
// component holding its run-time state this way copies with `= default` and a copy made by
// Instantiate starts idle, whatever the original was doing.
#include <type_traits>
#include <utility>

namespace engine {

template <class T>
class Fresh {
public:
    Fresh() = default;
    template <class... Args>
    requires std::is_constructible_v<T, Args...>
    explicit Fresh(std::in_place_t, Args&&... args) : value_(std::forward<Args>(args)...) {}
    Fresh(const Fresh&) : value_() {}
    Fresh& operator=(const Fresh&) { return *this; }
    Fresh& operator=(T value) requires std::is_move_assignable_v<T> {
        value_ = std::move(value);
        return *this;
    }

    T& get() { return value_; }
    const T& get() const { return value_; }
    T* operator->() { return &value_; }
    const T* operator->() const { return &value_; }
    T& operator*() { return value_; }
    const T& operator*() const { return value_; }

private:
    T value_{};
};

}  // namespace engine
