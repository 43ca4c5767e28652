#pragma once
// The renderers that are active and enabled, with their world bounds in a tree of boxes, so
// that a camera's pass looks only at the boxes near its view. A renderer's bounds are read
// again only when something they come from changes: its transform or a parent of it (the
// transform tells), the mesh its filter holds (the filter tells), or that mesh's data (each
// mesh in use is compared with the version its bounds were read at, once per pass).
// Renderers whose bounds change on their own (lines, trails) are read on every pass.
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/graphics/BoundsTree.h"
#include "platform/graphics/Mesh.h"

namespace engine {

class Renderer;
class RendererRegistry;

struct RendererEntry final : TransformWatcher {
    using Box = BoundsTree<RendererEntry*>::Box;

    Renderer* renderer = nullptr;
    RendererRegistry* registry = nullptr;
    size_t slot = 0;
    bool loose = false;  // bounds read on every pass, not kept in the tree
    int leaf = BoundsTree<RendererEntry*>::kNone;
    Box box;
    size_t dirtySlot = 0;
    bool dirty = false;
    std::shared_ptr<const Mesh> mesh;  // its bounds come from this mesh's data
    size_t meshSlot = 0;

    void TransformChanged(const Transform& origin) override;
};

class RendererRegistry {
public:
    RendererRegistry() = default;
    RendererRegistry(const RendererRegistry&) = delete;
    RendererRegistry& operator=(const RendererRegistry&) = delete;
    ~RendererRegistry();

    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    // Its bounds may have changed (the mesh of its filter was replaced).
    void Changed(Renderer& renderer);

    // The renderers whose bounds meet the view volume of `clip` (projection × view, with
    // the depth of the near plane at -1 and of the far plane at +1), in the order they
    // first came into the scene.
    void Visible(const Matrix4x4& clip, std::vector<Renderer*>& out);

    size_t size() const { return entries_.size(); }
    const BoundsTree<RendererEntry*>& tree() const { return tree_; }

private:
    friend struct RendererEntry;
    struct MeshWatch {
        std::shared_ptr<const Mesh> mesh;
        uint64_t version = 0;
        std::vector<RendererEntry*> users;
    };

    void Mark(RendererEntry& e);
    void Unmark(RendererEntry& e);
    void Refresh();
    void Place(RendererEntry& e);
    void Watch(RendererEntry& e, std::shared_ptr<const Mesh> mesh);

    std::vector<std::unique_ptr<RendererEntry>> entries_;
    std::vector<RendererEntry*> loose_;
    std::vector<RendererEntry*> dirty_;
    std::unordered_map<const Mesh*, MeshWatch> meshes_;
    BoundsTree<RendererEntry*> tree_;
    std::vector<RendererEntry*> candidates_;
    uint64_t nextSerial_ = 0;
};

}  // namespace engine
