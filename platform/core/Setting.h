#pragma once
// A component field whose every assignment tells the component that holds it, so that the
// engine acts on a change when it happens instead of looking at every component each step
// (a collider's size, the mesh of a filter). It reads as the value it holds; a pointer-like
// value (a shared mesh) also reads through to what it points at. Every assignment counts,
// the same value again too: assigning is how a component is told to take a value anew
// (a mesh collider given the same mesh takes its current data).
//
// A copy holds the value and no listener: a component binds its settings while it is
// active, so a copy made by Instantiate tells its own component once that is active.
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

class SettingListener {
public:
    virtual void SettingChanged() = 0;

protected:
    ~SettingListener() = default;
};

template <class T>
class Setting {
    static constexpr bool kPointerLike = requires(const T& t) {
        t.get();
        *t;
    };

public:
    Setting() = default;
    Setting(T value) : value_(std::move(value)) {}
    Setting(const Setting& other) : value_(other.value_) {}
    Setting& operator=(const Setting& other) { return *this = T(other.value_); }
    Setting& operator=(T value) {
        value_ = std::move(value);
        ++assignments_;
        if (listener_) listener_->SettingChanged();
        return *this;
    }

    const T& value() const { return value_; }
    operator const T&() const { return value_; }

    auto operator->() const {
        if constexpr (kPointerLike)
            return value_.get();
        else
            return &value_;
    }
    decltype(auto) operator*() const requires kPointerLike { return *value_; }
    auto get() const requires kPointerLike { return value_.get(); }
    explicit operator bool() const requires kPointerLike { return static_cast<bool>(value_); }

    friend bool operator==(const Setting& a, const Setting& b) { return a.value_ == b.value_; }
    friend bool operator==(const Setting& a, const T& b) { return a.value_ == b; }

    // How often it has been assigned (a copy counts from 0).
    uint64_t assignments() const { return assignments_; }

    // The component that is told of assignments; null: nobody.
    void Bind(SettingListener* listener) { listener_ = listener; }

private:
    T value_{};
    uint64_t assignments_ = 0;
    SettingListener* listener_ = nullptr;
};

}  // namespace engine
