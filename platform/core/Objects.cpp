// Creating, copying and destroying scene objects, and keeping them across scene loads.
#include "platform/core/Objects.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {

Ref<SceneObject> CreateObject(std::string name, Transform* parent) {
    return Engine::current().NewObject(std::move(name), parent, false);
}

Ref<SceneObject> CreateTemplate(std::string name, Transform* parent) {
    return Engine::current().NewObject(std::move(name), parent, true);
}

Ref<SceneObject> Instantiate(const Ref<SceneObject>& original) {
    SceneObject& src = *original;
    const Vector3 p = src.transform().position();
    const Quaternion r = src.transform().rotation();
    return Engine::current().Copy(src, nullptr, &p, &r);
}

Ref<SceneObject> Instantiate(const Ref<SceneObject>& original, Transform* parent,
                             bool worldPositionStays) {
    SceneObject& src = *original;
    // Without worldPositionStays, Copy gets null for both position and rotation; otherwise it gets
    // the original's pose, read before the copy is made.
    if (!worldPositionStays) return Engine::current().Copy(src, parent, nullptr, nullptr);
    const Vector3 p = src.transform().position();
    const Quaternion r = src.transform().rotation();
    return Engine::current().Copy(src, parent, &p, &r);
}

Ref<SceneObject> Instantiate(const Ref<SceneObject>& original, const Vector3& position,
                             const Quaternion& rotation, Transform* parent) {
    return Engine::current().Copy(*original, parent, &position, &rotation);
}

namespace detail {
// Matches by index, so the copy must hold its components in the original's order: the component at
// index 2 yields the copy's index 2. Callers static_cast the result to the original's type, which
// relies on that order. A copy with fewer components makes at() throw std::out_of_range.
Component& Counterpart(SceneObject& copy, const Component& c) {
    auto& mine = c.sceneObject().components();
    for (size_t i = 0; i < mine.size(); ++i)
        if (mine[i].get() == &c) return *copy.components().at(i);
    throw std::logic_error("component not on its object");
}
}  // namespace detail

void Destroy(const Ref<SceneObject>& object, float delay) {
    if (!object) return;
    Engine& e = Engine::current();
    // Only queues the destroy. At game time 10 a delay of 2.5 is due at 12.5, and a delay of -1 is
    // clamped to 0 and due at 10. The queue holds a Ref, which reads as null if the object goes
    // earlier.
    e.destroys_.push_back({Ref<Object>(object.get()), e.time_ + std::max(0.0, double(delay))});
}

void Destroy(const Ref<Component>& component, float delay) {
    if (!component) return;
    if (dynamic_cast<Transform*>(component.get())) {
        LogError("Destroy: a transform goes only with its object (" +
                 component->sceneObject().name + ")");
        return;
    }
    Engine& e = Engine::current();
    e.destroys_.push_back({Ref<Object>(component.get()), e.time_ + std::max(0.0, double(delay))});
}

void KeepAcrossLoads(const Ref<SceneObject>& object) {
    if (!object) return;
    if (object->transform().parent()) {
        LogError("KeepAcrossLoads: only a root object can be kept (" + object->name + ")");
        return;
    }
    if (object->isTemplate()) return;
    Engine& e = Engine::current();
    e.MoveToScene(*object, e.keptScene_);
}

}  // namespace engine
