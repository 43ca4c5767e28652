/*
 * Finds the renderers in a camera's view without rereading unchanged bounds. Changes only put an
 * entry on the dirty list through Mark; Visible first calls Refresh, which places the dirty
 * entries in the tree, then queries it. Each entry remembers its index in the lists it is in, so
 * it can leave most of them by swapping with the last element.
 */
#include "platform/graphics/RendererRegistry.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/graphics/Renderer.h"

namespace engine {

namespace {

using Tree = BoundsTree<RendererEntry*>;

Tree::Box BoxOf(const Bounds& b) {
    return {b.min(), b.max()};
}

// The six planes of the view volume of a projection × view matrix, inside facing.
void ViewPlanes(const Matrix4x4& m, Vector4 (&planes)[6]) {
    // The matrix is indexed column first, so each row is gathered across the four columns.
    const Vector4 row[4] = {{m[0][0], m[1][0], m[2][0], m[3][0]},
                            {m[0][1], m[1][1], m[2][1], m[3][1]},
                            {m[0][2], m[1][2], m[2][2], m[3][2]},
                            {m[0][3], m[1][3], m[2][3], m[3][3]}};
    // A point is inside when -w <= x <= w, so w + x and w - x must not be negative; likewise for y
    // and z. With x = 3 and w = 2 the second gives -1: outside.
    for (int axis = 0; axis < 3; ++axis) {
        planes[2 * axis] = row[3] + row[axis];
        planes[2 * axis + 1] = row[3] - row[axis];
    }
}

}  // namespace

void RendererEntry::TransformChanged(const Transform&) {
    registry->Mark(*this);
}

RendererRegistry::~RendererRegistry() {
    // Renderers leave as their objects go, before the engine's services; any still here
    // are let go without being told.
    for (auto& e : entries_) {
        // The entries are freed with the registry, so no transform or renderer may keep a pointer
        // to one.
        e->renderer->transform().RemoveWatcher(*e);
        e->renderer->entry_ = nullptr;
    }
}

void RendererRegistry::Add(Renderer& r) {
    if (*r.entry_) return;
    auto owned = std::make_unique<RendererEntry>();
    RendererEntry& e = *owned;
    e.renderer = &r;
    e.registry = this;
    e.slot = entries_.size();
    e.loose = r.hasLooseBounds();
    // Given once and kept through Remove, so a renderer turned off and on again keeps its place in
    // the order.
    if (*r.serial_ == 0) r.serial_ = ++nextSerial_;
    r.entry_ = &e;
    r.transform().AddWatcher(e);
    entries_.push_back(std::move(owned));
    if (e.loose)
        loose_.push_back(&e);
    else
        Mark(e);
}

void RendererRegistry::Remove(Renderer& r) {
    RendererEntry* e = *r.entry_;
    if (!e) return;
    r.transform().RemoveWatcher(*e);
    r.entry_ = nullptr;
    // The dirty list, mesh users, tree and loose list hold plain pointers to the entry; all must
    // drop it before pop_back frees it.
    Unmark(*e);
    Watch(*e, nullptr);
    if (e->leaf != Tree::kNone) tree_.Remove(e->leaf);
    if (e->loose) std::erase(loose_, e);
    const size_t slot = e->slot;
    // Removing slot 0 of three moves the third entry there, and its slot becomes 0. For the last
    // entry the swap changes nothing.
    std::swap(entries_[slot], entries_.back());
    entries_[slot]->slot = slot;
    entries_.pop_back();
}

void RendererRegistry::Changed(Renderer& r) {
    if (RendererEntry* e = *r.entry_) Mark(*e);
}

void RendererRegistry::Mark(RendererEntry& e) {
    if (e.dirty || e.loose) return;
    e.dirty = true;
    e.dirtySlot = dirty_.size();
    dirty_.push_back(&e);
}

void RendererRegistry::Unmark(RendererEntry& e) {
    if (!e.dirty) return;
    e.dirty = false;
    RendererEntry* last = dirty_.back();
    // Also right when the entry is itself the last: it is written over itself, then popped.
    dirty_[e.dirtySlot] = last;
    last->dirtySlot = e.dirtySlot;
    dirty_.pop_back();
}

void RendererRegistry::Watch(RendererEntry& e, std::shared_ptr<const Mesh> mesh) {
    // Same mesh, or none before and after: the user lists stay as they are.
    if (e.mesh == mesh) return;
    if (e.mesh) {
        auto it = meshes_.find(e.mesh.get());
        std::vector<RendererEntry*>& users = it->second.users;
        RendererEntry* last = users.back();
        users[e.meshSlot] = last;
        last->meshSlot = e.meshSlot;
        users.pop_back();
        if (users.empty()) meshes_.erase(it);
    }
    e.mesh = std::move(mesh);
    if (!e.mesh) return;
    MeshWatch& w = meshes_[e.mesh.get()];
    // The first user records the version; later users share that record. The record owns the mesh,
    // so the address used as key stays valid while it exists.
    if (!w.mesh) {
        w.mesh = e.mesh;
        w.version = e.mesh->version();
    }
    e.meshSlot = w.users.size();
    w.users.push_back(&e);
}

void RendererRegistry::Place(RendererEntry& e) {
    Renderer& r = *e.renderer;
    Watch(e, r.boundsMesh());
    e.box = BoxOf(r.bounds());
    if (e.leaf == Tree::kNone)
        e.leaf = tree_.Insert(e.box, &e);
    else
        tree_.Update(e.leaf, e.box);
}

void RendererRegistry::Refresh() {
    // This loop only marks. Placing may add or erase records in meshes_ through Watch, so it waits
    // until the loop is over.
    for (auto& [key, w] : meshes_) {
        const uint64_t version = w.mesh->version();
        if (version == w.version) continue;
        w.version = version;
        for (RendererEntry* e : w.users)
            Mark(*e);
    }
    // Placing reads bounds only; nothing is marked meanwhile.
    for (RendererEntry* e : dirty_) {
        e->dirty = false;
        Place(*e);
    }
    dirty_.clear();
}

void RendererRegistry::Visible(const Matrix4x4& clip, std::vector<Renderer*>& out) {
    Refresh();
    Vector4 planes[6];
    ViewPlanes(clip, planes);
    candidates_.clear();
    // The tree keeps each box a little larger: the box itself decides.
    tree_.Query(planes, [&](RendererEntry* e) {
        if (Tree::Classify(planes, e->box) != Tree::Side::Outside) candidates_.push_back(e);
    });
    for (RendererEntry* e : loose_)
        if (Tree::Classify(planes, BoxOf(e->renderer->bounds())) != Tree::Side::Outside)
            candidates_.push_back(e);
    // The tree yields entries in its own order and the loose ones come last, so sorting by serial
    // restores the scene order.
    std::sort(candidates_.begin(), candidates_.end(), [](RendererEntry* a, RendererEntry* b) {
        return *a->renderer->serial_ < *b->renderer->serial_;
    });
    out.clear();
    out.reserve(candidates_.size());
    for (RendererEntry* e : candidates_)
        out.push_back(e->renderer);
}

}  // namespace engine
