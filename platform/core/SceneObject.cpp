#include "platform/core/SceneObject.h"

#include "platform/core/Engine.h"

namespace engine {

SceneObject::SceneObject(std::string name_) : name(std::move(name_)) {
    // The transform does not go through Attach, so it gets no registration or OnCreate here, and
    // it is the first component.
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->owner_ = this;
    t->type_ = &ComponentTypeOf<Transform>();
    components_.push_back(std::move(t));
}

SceneObject::~SceneObject() = default;

Component& SceneObject::Attach(std::unique_ptr<Component> c, const ComponentType& type) {
    Component& ref = *c;
    c->owner_ = this;
    c->type_ = &type;
    components_.push_back(std::move(c));
    Engine& e = Engine::current();
    ref.order_ = e.nextOrder_++;
    if (!isTemplate()) e.Register(ref);
    if (live_ && activeInHierarchy_ && !destroyed_) {
        ref.created_ = true;
        e.Guard(ref, "OnCreate", [&] { ref.OnCreate(); });
        // OnCreate may have disabled or destroyed the component or deactivated its object, so all
        // three are checked anew before activation.
        if (ref.enabled_ && activeInHierarchy_ && !ref.destroying_) e.Activate(ref);
    }
    return ref;
}

void SceneObject::SetActive(bool active) {
    // Setting the same value again costs no hierarchy refresh.
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Engine::current().RefreshHierarchy(*this);
}

Ref<SceneObject> SceneObject::FindWithTag(std::string_view t) {
    return Ref<SceneObject>(Engine::current().tags_.First(t));
}

std::vector<Ref<SceneObject>> SceneObject::FindAllWithTag(std::string_view t) {
    return Engine::current().tags_.All(t);
}

Tag& Tag::operator=(std::string value) {
    value_ = std::move(value);
    if (Engine* e = Engine::currentOrNull()) e->tags_.Sync(owner_);
    return *this;
}

Ref<SceneObject> SceneObject::Find(std::string_view n) {
    for (auto& o : Engine::current().objects())
        if (o->live_ && !o->destroyed_ && o->activeInHierarchy_ && o->name == n) return Ref(*o);
    return nullptr;
}

}  // namespace engine
