#pragma once
// Base of everything a Ref can point at: scene objects and components. Each object owns
// an anchor that outlives it; a Ref holds the anchor, so it reads as null once the
// object is gone. A copy of an object is a new object with an anchor of its own.
#include <memory>

namespace engine {

class Object;

struct Anchor {
    Object* target;
};

class Object {
public:
    Object() : anchor_(std::make_shared<Anchor>(Anchor{this})) {}
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) { return *this; }  // identity is not assignable
    virtual ~Object() { anchor_->target = nullptr; }

    const std::shared_ptr<Anchor>& anchor() const { return anchor_; }

private:
    std::shared_ptr<Anchor> anchor_;
};

}  // namespace engine
