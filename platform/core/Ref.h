#pragma once
// Ref<T>: the only way to hold a scene object or component. It reads as null once its
// target is destroyed; going through a null Ref throws MissingReference, which the frame
// loop catches and logs. Refs constructed or assigned while an object tree is being
// instantiated are remembered, so the copy's Refs into the copied tree can be pointed at
// the copy (also those a copy constructor sets in its body).
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/core/Object.h"

namespace engine {

class MissingReference : public std::runtime_error {
public:
    explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

std::string TypeName(const std::type_info& type);

class RefBase {
public:
    Object* raw() const { return anchor_ ? anchor_->target : nullptr; }

protected:
    RefBase() = default;
    explicit RefBase(std::shared_ptr<Anchor> a) : anchor_(std::move(a)) { Track(); }
    RefBase(const RefBase& o) : anchor_(o.anchor_) { Track(); }
    RefBase(RefBase&& o) noexcept : anchor_(std::move(o.anchor_)) { Track(); }
    RefBase& operator=(const RefBase& o) {
        anchor_ = o.anchor_;
        Track();
        return *this;
    }
    RefBase& operator=(RefBase&& o) noexcept {
        anchor_ = std::move(o.anchor_);
        Track();
        return *this;
    }
    ~RefBase() { Untrack(); }

private:
    friend class CloneContext;
    void Track();
    void Untrack();

    std::shared_ptr<Anchor> anchor_;
};

template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // Through Object, so a component's own member named `anchor` cannot hide it.
    Ref(T* p) : RefBase(p ? static_cast<const Object*>(p)->anchor() : nullptr) {}
    Ref(T& p) : RefBase(static_cast<const Object&>(p).anchor()) {}
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& o) : Ref(o.get()) {}

    T* get() const { return static_cast<T*>(raw()); }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    explicit operator bool() const { return get() != nullptr; }

    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T& Checked() const {
        T* p = get();
        if (!p) throw MissingReference("missing reference to a " + TypeName(typeid(T)));
        return *p;
    }
};

}  // namespace engine
