#pragma once
// A thing in a scene: name, tag, layer, activation, a transform and components.
// Objects are owned by the engine's world; hold them through Ref<SceneObject>.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Tag.h"
#include "platform/core/Transform.h"

namespace engine {

class Behaviour;

class SceneObject final : public Object {
public:
    std::string name;
    Tag tag{*this};  // "Untagged" until set
    int layer = 0;

    explicit SceneObject(std::string name_);
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    Transform& transform() const { return *transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }

    // Objects outside any scene (templates) never get callbacks.
    bool isTemplate() const { return scene_ == kTemplateScene; }
    // Destroyed at the end of this frame or earlier; lookups no longer find it.
    bool destroyed() const { return destroyed_; }
    int sceneHandle() const { return scene_; }

    template <class T>
    Ref<T> AddComponent();
    template <class T>
    Ref<T> GetComponent() const;
    template <class T>
    std::vector<Ref<T>> GetComponents() const;
    // This object first, then its descendants depth first; inactive ones only when asked.
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its ancestors.
    template <class T>
    Ref<T> GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // The first live, active object with the tag, in creation order (null if none), and all
    // of them: answered from the engine's tag registry, with no look at the rest of the scene.
    static Ref<SceneObject> FindWithTag(std::string_view tag);
    static std::vector<Ref<SceneObject>> FindAllWithTag(std::string_view tag);
    // The first live, active object with the name at any depth, in creation order; null if
    // none. Paths (from a root or a tag down) are ScenePath's.
    static Ref<SceneObject> Find(std::string_view name);

    static constexpr int kTemplateScene = -1;

private:
    friend class Engine;
    friend class Component;
    friend class Transform;
    friend class TagRegistry;

    Component& Attach(std::unique_ptr<Component> c, const ComponentType& type);
    template <class T>
    void CollectInChildren(std::vector<Ref<T>>& out, bool includeInactive, bool firstOnly) const;

    Transform* transform_;
    std::vector<std::unique_ptr<Component>> components_;
    int scene_ = kTemplateScene;
    int homeScene_ = 0;  // for templates: the scene whose build made them, 0 for none
    uint64_t order_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool live_ = false;  // in a scene that has finished loading: callbacks flow
    bool destroyed_ = false;
    void* tagEntry_ = nullptr;  // the tag registry's entry that lists it, null when unlisted
};

// Builds the type record of a component class once.
template <class T>
const ComponentType& ComponentTypeOf();

template <class T>
Ref<T> SceneObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    return Ref<T>(static_cast<T&>(Attach(std::make_unique<T>(), ComponentTypeOf<T>())));
}

template <class T>
Ref<T> SceneObject::GetComponent() const {
    for (auto& c : components_)
        if (!c->destroying_)
            if (auto* t = dynamic_cast<T*>(c.get())) return Ref<T>(t);
    return nullptr;
}

template <class T>
std::vector<Ref<T>> SceneObject::GetComponents() const {
    std::vector<Ref<T>> out;
    for (auto& c : components_)
        if (!c->destroying_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.emplace_back(t);
    return out;
}

template <class T>
void SceneObject::CollectInChildren(std::vector<Ref<T>>& out, bool includeInactive,
                                    bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_) {
        if (c->destroying_) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.emplace_back(t);
            if (firstOnly) return;
        }
    }
    for (Transform* child : transform_->children()) {
        child->sceneObject().CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
Ref<T> SceneObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<Ref<T>> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? Ref<T>() : out.front();
}

template <class T>
std::vector<Ref<T>> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<Ref<T>> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
Ref<T> SceneObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (auto r = t->sceneObject().GetComponent<T>()) return r;
    return nullptr;
}

template <class T>
Ref<T> Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

inline Transform& Component::transform() const {
    return owner_->transform();
}

}  // namespace engine

#include "platform/core/ComponentType.inl"
