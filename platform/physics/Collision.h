#pragma once
// What a body is told when it starts touching another: the other side, where they touch
// and how fast the other one comes at it.
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Vector.h"
#include "platform/physics/ContactPoint.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

class Collision {
public:
    // The other body's velocity minus this one's at the contact, just before they met: it
    // points into this body when the other one drives into it.
    Vector3 relativeVelocity{0, 0, 0};
    std::vector<ContactPoint> contacts;
    Ref<Collider> collider;    // the other collider
    Ref<Rigidbody> rigidbody;  // the other collider's body; null when it is static

    // The other side: its body's object, or the other collider's own object when static.
    SceneObject& sceneObject() const;
    Transform& transform() const;
    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts.at(index); }
};

}  // namespace engine
