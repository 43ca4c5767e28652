#pragma once
// A piece of behaviour or data attached to a scene object. Engine components (colliders,
// renderers) and game behaviours alike get the lifecycle calls below.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Probe.h"
#include "platform/core/Ref.h"

namespace engine {

class SceneObject;
class Transform;
class Component;

// What the engine knows of a component class: its name for log lines, how to copy it,
// which per-frame calls it overrides (only those are called every frame), and the fields
// it offers to scripts (Probe.h).
struct ComponentType {
    std::string name;
    std::unique_ptr<Component> (*clone)(const Component&);
    uint32_t callbacks;
    std::vector<Probe> probes;
};

enum CallbackBit : uint32_t {
    kCallsUpdate = 1,
    kCallsFixedUpdate = 2,
    kCallsLateUpdate = 4,
    kCallsWillRender = 8,
};

class Component : public Object {
public:
    ~Component() override = default;

    SceneObject& sceneObject() const { return *owner_; }
    // Destroy has come due for it: lookups no longer find it.
    bool destroying() const { return destroying_; }
    Transform& transform() const;
    const std::string& typeName() const { return type_->name; }
    const ComponentType& type() const { return *type_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, in a live scene, and told so.
    bool isActiveAndEnabled() const { return activated_; }

    template <class T>
    Ref<T> GetComponent() const;

    // Lifecycle. OnCreate: once, when the component first exists on an active object of
    // a live scene (or at its object's first activation). OnActivate / OnDeactivate: when
    // the component starts / stops being active and enabled. OnDestroyed: before it goes.
    virtual void OnCreate() {}
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    virtual void OnDestroyed() {}

protected:
    Component() = default;
    Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;

private:
    friend class SceneObject;
    friend class Engine;

    SceneObject* owner_ = nullptr;
    const ComponentType* type_ = nullptr;
    uint64_t order_ = 0;  // creation sequence, for frame-loop order
    bool enabled_ = true;
    bool created_ = false;
    bool activated_ = false;
    bool destroying_ = false;
};

}  // namespace engine
