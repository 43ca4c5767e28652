// The engine's world: creating objects and components, activation, copies, destroys.
#include <algorithm>
#include <stdexcept>

#include "platform/core/CloneContext.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Objects.h"

namespace engine {

// ---- objects -------------------------------------------------------------------------

SceneObject::SceneObject(std::string name_) : name(std::move(name_)) {
    // The Transform goes straight into components_ instead of through Attach, since the object is
    // not yet in the engine. It must stay at index 0: CopyTree starts its component loop at 1 on
    // that basis.
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->owner_ = this;
    t->type_ = &ComponentTypeOf<Transform>();
    components_.push_back(std::move(t));
}

SceneObject::~SceneObject() = default;

// Takes ownership of c and gives it its owner, type and order before any callback can see it. On
// an object that is live and active, the component is created and activated before this returns;
// otherwise both wait for NotifyActivated.
Component& SceneObject::Attach(std::unique_ptr<Component> c, const ComponentType& type) {
    Component& ref = *c;
    c->owner_ = this;
    c->type_ = &type;
    components_.push_back(std::move(c));
    Engine& e = Engine::current();
    ref.order_ = e.nextOrder_++;
    // Registered before Activate so that the slots SyncRuns writes to already exist. Components of
    // a template stay out of the frame lists.
    if (!isTemplate()) e.Register(ref);
    if (live_ && activeInHierarchy_ && !destroyed_) {
        ref.created_ = true;
        e.Guard(ref, "OnCreate", [&] { ref.OnCreate(); });
        // Tested again because OnCreate may have disabled the component, deactivated its object or
        // marked it for destruction.
        if (ref.enabled_ && activeInHierarchy_ && !ref.destroying_) e.Activate(ref);
    }
    return ref;
}

// activeSelf_ is the object's own wish; activeInHierarchy_ also needs each ancestor active.
// Turning on a child of an inactive parent just stores the wish, and the callbacks come when the
// parent is activated.
void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Engine::current().RefreshHierarchy(*this);
}

// Returns the first match in the engine's object list, or null. Inactive objects, destroyed ones
// and those not yet live are passed over.
Ref<SceneObject> SceneObject::FindWithTag(std::string_view t) {
    for (auto& o : Engine::current().objects())
        if (o->live_ && !o->destroyed_ && o->activeInHierarchy_ && o->tag == t) return Ref(*o);
    return nullptr;
}

std::vector<Ref<SceneObject>> SceneObject::FindAllWithTag(std::string_view t) {
    std::vector<Ref<SceneObject>> out;
    for (auto& o : Engine::current().objects())
        if (o->live_ && !o->destroyed_ && o->activeInHierarchy_ && o->tag == t)
            out.emplace_back(*o);
    return out;
}

Ref<SceneObject> SceneObject::Find(std::string_view n) {
    for (auto& o : Engine::current().objects())
        if (o->live_ && !o->destroyed_ && o->activeInHierarchy_ && o->name == n) return Ref(*o);
    return nullptr;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before OnCreate has run, the flag is just stored; NotifyActivated reads it when the
    // component's turn comes.
    if (!owner_ || !created_ || destroying_) return;
    Engine& e = Engine::current();
    if (enabled && owner_->activeInHierarchy_ && owner_->live_)
        e.Activate(*this);
    else if (!enabled && activated_)
        e.Deactivate(*this);
}

// A parent decides first, then the scene being loaded, where 0 means none, then the active scene.
// With scene 3 loading and 1 active, a new root goes to 3, but a child of an object in scene 1
// goes to 1.
int Engine::SceneForNewObject(Transform* parent) const {
    if (parent) return parent->sceneObject().scene_;
    return loadingScene_ ? loadingScene_ : activeScene_.handle;
}

SceneObject& Engine::NewObject(std::string name, Transform* parent, bool asTemplate) {
    auto owned = std::make_unique<SceneObject>(std::move(name));
    SceneObject& o = *owned;
    o.order_ = nextOrder_++;
    o.transform_->order_ = o.order_;
    // A template parent makes the child a template too, whatever asTemplate says, so a tree does
    // not mix the two kinds.
    if (asTemplate || (parent && parent->sceneObject().isTemplate())) {
        o.scene_ = SceneObject::kTemplateScene;
        o.homeScene_ = parent ? parent->sceneObject().homeScene_ : loadingScene_;
    } else {
        o.scene_ = SceneForNewObject(parent);
        // An object made in the scene being loaded is not live yet, which holds back its
        // callbacks. One placed in another scene during the load is live at once.
        o.live_ = loadingScene_ == 0 || o.scene_ != loadingScene_;
    }
    objects_.push_back(std::move(owned));
    if (parent) {
        o.transform_->parent_ = parent;
        parent->children_.push_back(o.transform_);
        // Copied without RefreshHierarchy: the object has no component but its Transform, so there
        // is nothing to notify yet.
        o.activeInHierarchy_ = parent->sceneObject().activeInHierarchy_;
    }
    return o;
}

Ref<SceneObject> CreateObject(std::string name, Transform* parent) {
    return Engine::current().NewObject(std::move(name), parent, false);
}

Ref<SceneObject> CreateTemplate(std::string name, Transform* parent) {
    return Engine::current().NewObject(std::move(name), parent, true);
}

// ---- frame lists ---------------------------------------------------------------------

void Engine::Register(Component& c) {
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (!b) return;
    const uint32_t mask = c.type_->callbacks;
    const uint32_t bits[kListCount] = {kCallsUpdate, kCallsFixedUpdate, kCallsLateUpdate};
    for (int i = 0; i < kListCount; ++i) {
        if (!(mask & bits[i])) continue;
        // The slot is the entry's index, so a list of 5 entries gives slot 5. The entry starts
        // with runs false, and SyncRuns turns it on once the behaviour is both activated and
        // started.
        b->slots_[i] = static_cast<int>(lists_[i].items.size());
        lists_[i].items.push_back({b, false});
    }
}

// Must be called whenever activated_, started_ or destroying_ changes, since the list entries hold
// a copy of the result. A negative slot means the behaviour is not in that list.
void Engine::SyncRuns(Behaviour& b) {
    const bool runs = b.activated_ && b.started_ && !b.destroying_;
    for (int i = 0; i < kListCount; ++i)
        if (b.slots_[i] >= 0) lists_[i].items[b.slots_[i]].runs = runs;
}

void Engine::Unregister(Component& c) {
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (!b) return;
    for (int i = 0; i < kListCount; ++i) {
        if (b->slots_[i] < 0) continue;
        // Leaves a hole instead of erasing, because erasing would shift later entries and make the
        // slots stored in their behaviours wrong. CompactLists closes the holes.
        lists_[i].items[b->slots_[i]] = {nullptr, false};
        ++lists_[i].holes;
        b->slots_[i] = -1;
    }
    std::erase(pendingStart_, b);
    StopRoutinesOf(*b);
}

// Slides the remaining entries down in order and rewrites their slots: A, hole, C becomes A at 0
// and C at 1. Indices into the lists held across this call go stale, so it must not run while a
// list is being walked by index.
void Engine::CompactLists() {
    for (int i = 0; i < kListCount; ++i) {
        FrameList& l = lists_[i];
        if (!l.holes) continue;
        size_t w = 0;
        for (const FrameEntry& e : l.items)
            if (e.behaviour) {
                e.behaviour->slots_[i] = static_cast<int>(w);
                l.items[w++] = e;
            }
        l.items.resize(w);
        l.holes = 0;
    }
}

// ---- activation ----------------------------------------------------------------------

void Engine::Activate(Component& c) {
    if (c.activated_) return;
    // Set before the callback, so that a nested Activate from OnActivate returns at once and a
    // nested Deactivate takes effect.
    c.activated_ = true;
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        // A behaviour that has started resumes its frame calls now; one that has not waits in
        // pendingStart_. Deactivate leaves it in that queue, so the search keeps an off-and-on
        // toggle from queuing it twice.
        if (b->started_)
            SyncRuns(*b);
        else if (std::find(pendingStart_.begin(), pendingStart_.end(), b) == pendingStart_.end())
            pendingStart_.push_back(b);
    }
    Guard(c, "OnActivate", [&] { c.OnActivate(); });
}

// Stops the frame calls before OnDeactivate runs. Routines are left alone here: disabling a
// component keeps them, while NotifyDeactivated stops them for the whole object.
void Engine::Deactivate(Component& c) {
    if (!c.activated_) return;
    c.activated_ = false;
    if (auto* b = dynamic_cast<Behaviour*>(&c)) SyncRuns(*b);
    Guard(c, "OnDeactivate", [&] { c.OnDeactivate(); });
}

void Engine::NotifyActivated(SceneObject& o) {
    // Components added by a callback are handled by Attach; a callback that deactivates
    // the object ends the pass.
    for (size_t i = 0; i < o.components_.size() && o.activeInHierarchy_; ++i) {
        // The loop goes by index because a callback may grow components_ and move its storage; the
        // component itself stays put behind its unique_ptr.
        Component& c = *o.components_[i];
        if (c.destroying_) continue;
        if (!c.created_) {
            // Marked before the call, so a nested pass over the same object does not run OnCreate
            // twice.
            c.created_ = true;
            Guard(c, "OnCreate", [&] { c.OnCreate(); });
        }
        if (c.enabled_ && o.activeInHierarchy_ && !c.destroying_) Activate(c);
    }
}

void Engine::NotifyDeactivated(SceneObject& o) {
    for (size_t i = 0; i < o.components_.size() && !o.activeInHierarchy_; ++i) {
        Component& c = *o.components_[i];
        // Done for disabled behaviours as well, which may still have routines though Deactivate
        // has nothing to do for them.
        if (auto* b = dynamic_cast<Behaviour*>(&c)) StopRoutinesOf(*b);
        Deactivate(c);
    }
}

void Engine::RefreshHierarchy(SceneObject& o) {
    Transform* p = o.transform_->parent_;
    const bool now = o.activeSelf_ && (!p || p->sceneObject().activeInHierarchy_);
    // An unchanged result ends the walk here, as the descendants depend on this object through
    // that value alone.
    if (now == o.activeInHierarchy_) return;
    o.activeInHierarchy_ = now;
    // The flag is kept right even on objects that are not live, so it can be trusted when they go
    // live; they just get no callbacks.
    if (o.live_ && !o.destroyed_) {
        if (now)
            NotifyActivated(o);
        else
            NotifyDeactivated(o);
    }
    if (o.activeInHierarchy_ != now) return;  // a callback turned it back
    // Callbacks may reparent objects and change children_, so the walk uses a copy and skips
    // children that have since moved elsewhere.
    const std::vector<Transform*> children = o.transform_->children_;
    for (Transform* c : children)
        if (c->parent_ == o.transform_) RefreshHierarchy(c->sceneObject());
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // Checked before anything changes, so a throw leaves the hierarchy as it was. A loop of
    // parents would make walks like this one endless.
    for (Transform* t = parent; t; t = t->parent_)
        if (t == this) throw std::logic_error("cannot parent " + sceneObject().name + " under itself");
    // World values are read while the old parent still applies; after the switch they would come
    // out relative to the new one.
    const Vector3 p = position();
    const Quaternion r = rotation();
    const Vector3 s = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(p);
        SetRotation(r);
        const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3{1, 1, 1};
        // A world scale of 6 under a parent scale of 2 gives a local scale of 3. On an axis where
        // the parent's scale is 0, the world value is used as it is, to avoid dividing by zero.
        SetLocalScale(Vector3{ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y,
                              ps.z != 0 ? s.z / ps.z : s.z});
    }
    Changed();
    SceneObject& o = sceneObject();
    // Detaching to the root leaves the object in its present scene.
    if (parent_ && !o.isTemplate() && !parent_->sceneObject().isTemplate()) {
        // A child belongs to its parent's scene.
        Engine::current().MoveToScene(o, parent_->sceneObject().scene_);
    }
    Engine::current().RefreshHierarchy(o);
}

// ---- copies --------------------------------------------------------------------------

// Copies src under parent, depth first, with no callbacks: the copy is not live until
// it is whole and its Refs are remapped.
SceneObject& Engine::CopyTree(const SceneObject& src, Transform* parent, bool asTemplate,
                              CloneContext& ctx, std::vector<SceneObject*>& made) {
    SceneObject& dst = NewObject(src.name, parent, asTemplate);
    made.push_back(&dst);
    // Must come before the Attach calls below, which would otherwise run OnCreate on a half-built
    // copy.
    dst.live_ = false;
    dst.tag = src.tag;
    dst.layer = src.layer;
    dst.activeSelf_ = src.activeSelf_;
    // Parents are copied before their children, so the parent's flag is already final here.
    dst.activeInHierarchy_ = src.activeSelf_ && (!parent || parent->sceneObject().activeInHierarchy_);
    Transform& t = *dst.transform_;
    t.localPosition_ = src.transform_->localPosition_;
    t.localRotation_ = src.transform_->localRotation_;
    t.localScale_ = src.transform_->localScale_;
    // Each original is paired with its copy so that Remap can redirect Refs that point inside the
    // copied tree.
    ctx.Map(src, dst);
    ctx.Map(*src.transform_, t);
    for (size_t i = 1; i < src.components_.size(); ++i) {
        const Component& c = *src.components_[i];
        if (c.destroying_) continue;
        std::unique_ptr<Component> copy = c.type_->clone(c);
        ctx.Map(c, *copy);
        dst.Attach(std::move(copy), *c.type_);
    }
    for (Transform* child : src.transform_->children_)
        CopyTree(child->sceneObject(), &t, asTemplate, ctx, made);
    return dst;
}

Ref<SceneObject> Engine::Copy(const SceneObject& original, Transform* parent,
                              const Vector3* position, const Quaternion* rotation) {
    std::vector<SceneObject*> made;
    SceneObject* root;
    {
        CloneContext ctx;
        root = &CopyTree(original, parent, false, ctx, made);
        // Waits for the whole tree, since a Ref in an early object may point to one copied later.
        ctx.Remap();
    }
    // Placed before anything is called back, so OnCreate sees the copy where it belongs.
    if (position) root->transform_->SetPosition(*position);
    if (rotation) root->transform_->SetRotation(*rotation);
    root->name += "(Clone)";
    if (!root->isTemplate() && (loadingScene_ == 0 || root->scene_ != loadingScene_)) {
        // All objects go live before the first callback, so an OnCreate can find or activate any
        // part of the copy. If that activates a later object early, its own pass repeats nothing,
        // thanks to created_ and activated_.
        for (SceneObject* o : made) o->live_ = true;
        for (SceneObject* o : made)
            if (o->activeInHierarchy_ && !o->destroyed_) NotifyActivated(*o);
    }
    return Ref<SceneObject>(*root);
}

// The copy is a root at the original's world position and rotation. Its scale is the original's
// local scale, without that of the original's parents.
Ref<SceneObject> Instantiate(const Ref<SceneObject>& original) {
    SceneObject& src = *original;
    const Vector3 p = src.transform().position();
    const Quaternion r = src.transform().rotation();
    return Engine::current().Copy(src, nullptr, &p, &r);
}

Ref<SceneObject> Instantiate(const Ref<SceneObject>& original, Transform* parent,
                             bool worldPositionStays) {
    SceneObject& src = *original;
    // Null pointers keep the copied local values: an original at local x 1, copied under an
    // unrotated, unscaled parent at x 10, lands at world x 11.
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
Component& Counterpart(SceneObject& copy, const Component& c) {
    auto& mine = c.sceneObject().components();
    for (size_t i = 0; i < mine.size(); ++i)
        if (mine[i].get() == &c) return *copy.components().at(i);
    throw std::logic_error("component not on its object");
}
}  // namespace detail

}  // namespace engine
