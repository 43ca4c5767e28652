#pragma once
// Draws an object with a list of materials, one per sub-mesh. Materials are shared
// assets: a colour written to one shows on every renderer that uses it. While active and
// enabled a renderer is in its engine's renderer registry, where cameras find it.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Fresh.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/Mesh.h"
#include "platform/math/Bounds.h"

namespace engine {

struct RendererEntry;

class Renderer : public Component {
public:
    std::vector<std::shared_ptr<Material>> sharedMaterials;
    // Darkens what lies right under it (the ground under a car's body) at every quality
    // level, shadow map or none: the soft shade where it stands on the floor.
    bool contactShadow = false;

    std::shared_ptr<Material> sharedMaterial() const {
        return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
    }
    void SetSharedMaterial(std::shared_ptr<Material> m) {
        if (sharedMaterials.empty())
            sharedMaterials.push_back(std::move(m));
        else
            sharedMaterials.front() = std::move(m);
    }
    // World-space bounds of what is drawn; renderers that know their geometry override it.
    virtual Bounds bounds() const;
    // The mesh whose data the bounds come from, if any: an edit of it is noticed.
    virtual std::shared_ptr<const Mesh> boundsMesh() const { return nullptr; }
    // Bounds that change without the transform or the mesh changing (a line's points, a
    // trail's): read again on every camera pass.
    virtual bool hasLooseBounds() const { return false; }

    // A renderer that has its own calls these first.
    void OnActivate() override;
    void OnDeactivate() override;

protected:
    Renderer() = default;
    Renderer(const Renderer&) = default;

private:
    friend class RendererRegistry;
    Fresh<RendererEntry*> entry_;
    Fresh<uint64_t> serial_;  // the order it came into the scene
};

// Renders the object's MeshFilter mesh.
class MeshRenderer : public Renderer {
public:
    Bounds bounds() const override;
    std::shared_ptr<const Mesh> boundsMesh() const override;
};

}  // namespace engine
