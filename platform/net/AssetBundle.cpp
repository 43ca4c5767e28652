/*
 * Turns the bytes of a bundle into contents_ once, then answers lookups from it and builds object
 * trees on demand. LoadTemplate() records each tree in made_, so a repeated request finds the
 * existing one and Unload() knows what to destroy. Lookups are linear scans in which the first
 * match wins. After Unload() both stores are empty, so the same scans simply find nothing.
 */
#include "platform/net/AssetBundle.h"

#include <algorithm>

#include "platform/core/Objects.h"
#include "platform/graphics/MeshFilter.h"
#include "platform/graphics/Renderer.h"
#include "platform/net/GltfImport.h"

namespace engine {

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::span<const uint8_t> bytes,
                                                         BundleFailure* failure) {
    auto bundle = std::make_shared<AssetBundle>();
    BundleFailure f = GltfImport::Read(bytes, bundle->contents_);
    // Written on success as well, which clears any earlier failure the caller's variable held.
    if (failure) *failure = f;
    return f ? nullptr : bundle;
}

std::vector<std::string> AssetBundle::templateNames() const {
    std::vector<std::string> names;
    for (const auto& [name, node] : contents_.roots)
        names.push_back(name);
    return names;
}

// Looks only at the root list, so asking does not build a template.
bool AssetBundle::HasTemplate(std::string_view name) const {
    return std::any_of(contents_.roots.begin(), contents_.roots.end(),
                       [&](const auto& root) { return root.first == name; });
}

bool AssetBundle::HasMaterial(std::string_view name) const {
    return LoadMaterial(name) != nullptr;
}

std::shared_ptr<Material> AssetBundle::LoadMaterial(std::string_view name) const {
    for (const auto& m : contents_.materials)
        if (m->name == name) return m;
    return nullptr;
}

Ref<SceneObject> AssetBundle::LoadTemplate(std::string_view name) {
    // An entry whose object is gone tests false and is passed over, so the tree is built afresh
    // and recorded again.
    for (const Made& m : made_)
        if (m.name == name && m.root) return m.root;
    auto root = std::find_if(contents_.roots.begin(), contents_.roots.end(),
                             [&](const auto& r) { return r.first == name; });
    if (root == contents_.roots.end()) return nullptr;

    // Parents before children: the node links were checked to form trees when loading.
    Ref<SceneObject> top;
    // An explicit stack of node index and parent transform replaces recursion, so a deep tree
    // cannot exhaust the call stack. For a root with children A and B, B is pushed before A; A and
    // its whole subtree are then made before B.
    std::vector<std::pair<int, Transform*>> pending{{root->second, nullptr}};
    while (!pending.empty()) {
        const auto [index, parent] = pending.back();
        pending.pop_back();
        const BundleNode& node = contents_.nodes[size_t(index)];
        Ref<SceneObject> object = CreateTemplate(node.name, parent);
        // The first node popped is the root, and it is the one returned.
        if (!top) top = object;
        object->tag = node.tag;
        object->layer = node.layer;
        Transform& t = object->transform();
        t.SetLocalPosition(node.position);
        t.SetLocalRotation(node.rotation);
        t.SetLocalScale(node.scale);
        // A negative index means the node has no mesh and gets neither component.
        if (node.mesh >= 0) {
            const BundleMesh& mesh = contents_.meshes[size_t(node.mesh)];
            object->AddComponent<MeshFilter>()->sharedMesh = mesh.mesh;
            // The list copies shared pointers, not materials, so the renderer and LoadMaterial()
            // refer to the same objects.
            object->AddComponent<MeshRenderer>()->sharedMaterials = mesh.materials;
        }
        if (!node.active) object->SetActive(false);
        // Reversed onto the stack, so children are made in their file order.
        for (auto c = node.children.rbegin(); c != node.children.rend(); ++c)
            pending.emplace_back(*c, &t);
    }
    made_.push_back({std::string(name), top});
    return top;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    // The templates must be destroyed before made_ is cleared, as it holds the bundle's only list
    // of them.
    if (unloadAllLoadedObjects)
        for (const Made& m : made_)
            Destroy(m.root);
    made_.clear();
    contents_ = {};
    unloaded_ = true;
}

}  // namespace engine
