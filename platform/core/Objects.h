#pragma once
// Creating, copying and destroying scene objects.
#include <string>

#include "platform/core/SceneObject.h"

namespace engine {

// A new active object in the active scene (or the scene being built), or under parent.
Ref<SceneObject> CreateObject(std::string name, Transform* parent = nullptr);
inline Ref<SceneObject> CreateObject(std::string name, Transform& parent) {
    return CreateObject(std::move(name), &parent);
}
// An object template: outside any scene, never called back, copied with Instantiate.
// Templates made while a scene is built go with that scene; others live for good.
Ref<SceneObject> CreateTemplate(std::string name, Transform* parent = nullptr);

// Deep copy of a template or a live object with all its components and children. Refs
// that pointed inside the copied tree point into the copy; Refs to outside stay. The
// copy gets OnCreate / OnActivate inside the call (when active) and Start before its
// first frame.
Ref<SceneObject> Instantiate(const Ref<SceneObject>& original);
Ref<SceneObject> Instantiate(const Ref<SceneObject>& original, Transform* parent,
                             bool worldPositionStays = false);
Ref<SceneObject> Instantiate(const Ref<SceneObject>& original, const Vector3& position,
                             const Quaternion& rotation, Transform* parent = nullptr);

// The copy's counterpart of a component of the original.
template <class T>
Ref<T> Instantiate(const Ref<T>& original, const Vector3& position, const Quaternion& rotation,
                   Transform* parent = nullptr);
template <class T>
Ref<T> Instantiate(const Ref<T>& original);

// Takes effect at the end of the frame once `delay` seconds of scaled time have passed;
// children go too. Null is ignored.
void Destroy(const Ref<SceneObject>& object, float delay = 0);
void Destroy(const Ref<Component>& component, float delay = 0);

// Moves a root object (and its children) out of the scene, so loads leave it alone.
void KeepAcrossLoads(const Ref<SceneObject>& object);

namespace detail {
// The component of `copy` at the place `c` has on its own object.
Component& Counterpart(SceneObject& copy, const Component& c);
}  // namespace detail

template <class T>
Ref<T> Instantiate(const Ref<T>& original, const Vector3& position, const Quaternion& rotation,
                   Transform* parent) {
    T& c = *original;
    auto copy = Instantiate(Ref<SceneObject>(c.sceneObject()), position, rotation, parent);
    return Ref<T>(static_cast<T*>(&detail::Counterpart(*copy, c)));
}

template <class T>
Ref<T> Instantiate(const Ref<T>& original) {
    T& c = *original;
    auto copy = Instantiate(Ref<SceneObject>(c.sceneObject()));
    return Ref<T>(static_cast<T*>(&detail::Counterpart(*copy, c)));
}

}  // namespace engine
