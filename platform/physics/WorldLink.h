#pragma once
// A component's link to what it has in the physics world. Copying a component (a template
// being instantiated) copies its settings, never its place in the world: the copy of a
// link starts empty.
namespace engine {

template <class T>
class WorldLink {
public:
    WorldLink() = default;
    WorldLink(const WorldLink&) {}
    WorldLink& operator=(const WorldLink&) { return *this; }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void set(T* p) { p_ = p; }

private:
    T* p_ = nullptr;
};

}  // namespace engine
