// Destroying objects and components at the end of the frame, and keeping objects
// across scene loads.
#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Objects.h"

namespace engine {

void Destroy(const Ref<SceneObject>& object, float delay) {
    if (!object) return;
    Engine& e = Engine::current();
    e.destroys_.push_back({Ref<Object>(object.get()), e.time_ + std::max(0.0f, delay)});
}

void Destroy(const Ref<Component>& component, float delay) {
    if (!component) return;
    if (dynamic_cast<Transform*>(component.get())) {
        Log("Destroy: a transform goes only with its object (" +
            component->sceneObject().name + ")");
        return;
    }
    Engine& e = Engine::current();
    e.destroys_.push_back({Ref<Object>(component.get()), e.time_ + std::max(0.0f, delay)});
}

void KeepAcrossLoads(const Ref<SceneObject>& object) {
    if (!object) return;
    if (object->transform().parent()) {
        Log("KeepAcrossLoads: only a root object can be kept (" + object->name + ")");
        return;
    }
    if (object->isTemplate()) return;
    Engine& e = Engine::current();
    e.MoveToScene(*object, e.keptScene_);
}

void Engine::MoveToScene(SceneObject& root, int scene) {
    std::vector<SceneObject*> tree;
    CollectTree(root, tree);
    for (SceneObject* o : tree) o->scene_ = scene;
}

void Engine::CollectTree(SceneObject& o, std::vector<SceneObject*>& out) {
    out.push_back(&o);
    for (Transform* c : o.transform_->children_) CollectTree(c->sceneObject(), out);
}

void Engine::RunDestroys() {
    if (destroys_.empty()) return;
    // Due ones in the order they were asked for; their callbacks may ask for more,
    // which wait for the next frame.
    std::vector<PendingDestroy> due;
    std::erase_if(destroys_, [&](PendingDestroy& d) {
        if (!d.target) return true;
        if (d.due > time_) return false;
        due.push_back(std::move(d));
        return true;
    });
    for (auto& d : due) {
        Object* target = d.target.get();
        if (!target) continue;
        if (auto* o = dynamic_cast<SceneObject*>(target))
            DestroyNow(*o);
        else if (auto* c = dynamic_cast<Component*>(target))
            DestroyComponentNow(*c);
    }
    RemoveDestroyedObjects();
}

void Engine::DestroyNow(SceneObject& root) {
    if (root.destroyed_) return;
    std::vector<SceneObject*> tree;
    CollectTree(root, tree);
    // Turned off first, then told they go, then gone together.
    for (SceneObject* o : tree) {
        if (o->live_ && o->activeInHierarchy_) {
            o->activeInHierarchy_ = false;
            NotifyDeactivated(*o);
        }
    }
    // By index: an OnDestroyed may add components, which go too.
    for (SceneObject* o : tree) o->destroyed_ = true;
    for (SceneObject* o : tree) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            c.destroying_ = true;
            if (c.created_) Guard(c, "OnDestroyed", [&] { c.OnDestroyed(); });
        }
    }
    for (SceneObject* o : tree)
        for (auto& c : o->components_) Unregister(*c);
    if (Transform* p = root.transform_->parent_) std::erase(p->children_, root.transform_);
    root.transform_->parent_ = nullptr;
    objectsDestroyed_ = true;
}

void Engine::DestroyComponentNow(Component& c) {
    if (c.destroying_) return;
    SceneObject& o = *c.owner_;
    c.destroying_ = true;
    Deactivate(c);
    if (c.created_) Guard(c, "OnDestroyed", [&] { c.OnDestroyed(); });
    Unregister(c);
    std::erase_if(o.components_, [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
}

void Engine::RemoveDestroyedObjects() {
    if (!objectsDestroyed_) return;
    objectsDestroyed_ = false;
    // Children before parents is not needed: a destroyed tree goes whole, and nothing
    // outside it points at its transforms any more.
    std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return o->destroyed_; });
}

}  // namespace engine
